/*
 * Checks how decimal numerals become exact fractions, how square roots are rounded, and which
 * exact results are refused for their size. Each case is reduced to a text that names the kind of
 * value as well as the value, or to "general failure", so a right number of the wrong kind fails
 * too. Very large results are first brought down by a subtraction or floor division, which keeps
 * the compared text short.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculator/values/arithmetic.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/rational_from_numeral.h"
#include "calculator/values/square_root.h"
#include "tests/values/outcome.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

std::string rational_outcome(std::string_view numeral) {
    return outcome([&] { return Value{rational_from_numeral(numeral)}; });
}

TEST(RationalFromNumeral, ExactValueInLowestTerms) {
    EXPECT_EQ(rational_outcome("007.5"), "rational 15/2");
    EXPECT_EQ(rational_outcome("0.1"), "rational 1/10");
    EXPECT_EQ(rational_outcome("0.0"), "rational 0");
    EXPECT_EQ(rational_outcome("6.000"), "rational 6");
    // The numerator is odd and does not end in 5, so it shares no factor with 10^15 and nothing
    // cancels.
    EXPECT_EQ(rational_outcome("3.141592653589793"), "rational 3141592653589793/1000000000000000");
    // Up to 19 digits in all are computed in machine words, more through GMP.
    EXPECT_EQ(rational_outcome("999999999.9999999999"), "rational 9999999999999999999/10000000000");
    // 9 + 11 = 20 digits, one more than the case above, so this is the first length past the
    // machine-word path.
    EXPECT_EQ(rational_outcome("999999999.99999999999"),
              "rational 99999999999999999999/100000000000");
    // 1 + 18 = 19 digits, with the zeros counted: 2/10^18 reduces to 1/(5 * 10^17). The next
    // numeral has one more zero and crosses to 20.
    EXPECT_EQ(rational_outcome("0.000000000000000002"), "rational 1/500000000000000000");
    EXPECT_EQ(rational_outcome("0.0000000000000000002"), "rational 1/5000000000000000000");
    // The whole part is 2^63, so the numerator is 2^64 + 1, just too large for an unsigned 64-bit
    // word.
    EXPECT_EQ(rational_outcome("9223372036854775808.5"), "rational 18446744073709551617/2");
    EXPECT_EQ(rational_outcome("000000000000000000.0"), "rational 0");
}

TEST(RationalFromNumeral, EachDigitRunHasAtMost4300Digits) {
    const std::string run(4300, '1');
    // The limit holds for each run and not for their sum: 4300 + 1 digits pass. Moving the point
    // one place gives the expected numerator over 10.
    EXPECT_EQ(rational_outcome(run + ".5"), description(rational(run + "5/10")));
    // 1.11…1 is a run of 4301 ones over 10^4300, already in lowest terms, so the first 11
    // characters show the start of the numerator.
    EXPECT_EQ(rational_outcome("1." + run).substr(0, 11), "rational 11");
    EXPECT_EQ(rational_outcome(run + "1.5"), "general failure");
    EXPECT_EQ(rational_outcome("1." + run + "1"), "general failure");
    // A numeral needs a point with digits on both sides of it.
    EXPECT_EQ(rational_outcome("15"), "general failure");
    EXPECT_EQ(rational_outcome(".5"), "general failure");
}

TEST(SquareRoot, CorrectlyRoundedOfTheBinary64Argument) {
    EXPECT_EQ(outcome([] { return square_root(integer(2)); }), "floating 1.4142135623730951");
    // A perfect square still gives a floating value, not an integer.
    EXPECT_EQ(outcome([] { return square_root(integer(4)); }), "floating 2.0");
    EXPECT_EQ(outcome([] { return square_root(rational("9/4")); }), "floating 1.5");
    EXPECT_EQ(outcome([] { return square_root(floating(-0.0)); }), "floating -0.0");
    EXPECT_EQ(outcome([] { return square_root(integer(-1)); }), "general failure");
    EXPECT_EQ(outcome([] { return square_root(floating(-1e-300)); }), "general failure");
    // A complex value is refused even when its imaginary part is zero.
    EXPECT_EQ(outcome([] { return square_root(complex(4, 0)); }), "general failure");
    EXPECT_EQ(outcome([] { return square_root(EmptyGroup{}); }), "general failure");
    // 10^400 lies beyond the largest binary64 value, about 1.8 * 10^308.
    EXPECT_EQ(outcome([] { return square_root(big_integer("1" + std::string(400, '0'))); }),
              "general failure");
}

Value two_to(unsigned long k) {
    // The shift yields a GMP expression template; the outer mpz_class makes it a number that a
    // Value can hold.
    return mpz_class(mpz_class(1) << k);
}

// An odd number of `bits` bits: its odd part is all of it, so a gcd with it does full work.
Value odd_of_bits(unsigned long bits) {
    // All bits are ones: 3 bits give 7.
    return mpz_class((mpz_class(1) << bits) - 1);
}

TEST(ExactSizeLimit, LargeExactResultsAreRefusedBeforeComputing) {
    const Value nine_to_nine = power(integer(9), integer(9)); // 387420489
    EXPECT_EQ(outcome([&] { return power(integer(9), nine_to_nine); }), "general failure");
    // The exponent 2^70 does not itself fit in a 64-bit word.
    EXPECT_EQ(outcome([&] { return power(integer(2), two_to(70)); }), "general failure");
    EXPECT_EQ(outcome([&] { return power(rational("1/2"), two_to(70)); }), "general failure");
    // The negative exponent swaps the parts, so 3^20000000, of about 31.7 million bits, would
    // become the denominator.
    EXPECT_EQ(outcome([&] { return power(rational("3/2"), integer(-20000000)); }),
              "general failure");
    EXPECT_EQ(outcome([&] { return power(integer(2), rational("20000000")); }), "general failure");
    const Value large = two_to(MAX_EXACT_BITS / 2 + 1);
    // The product would be at least 2^(MAX_EXACT_BITS + 1).
    EXPECT_EQ(outcome([&] { return multiply(large, large); }), "general failure");
    // Rationals are judged by their unreduced parts, and by the odd parts of the operands of the
    // gcds that bring them to lowest terms, which cost far more than products.
    const mpz_class large_part = std::get<mpz_class>(odd_of_bits(MAX_GCD_BITS + 1));
    const Value small_fraction = mpq_class(mpz_class(1), large_part);
    const Value other_fraction = mpq_class(mpz_class(1), mpz_class(3 * large_part));
    const Value large_fraction = mpq_class(large_part, mpz_class(3));
    // With n for large_part, the results in lowest terms would be small: 4/(3n) here, then 1/3, 3
    // and 0. They are refused for the gcd work needed to get there.
    EXPECT_EQ(outcome([&] { return add(small_fraction, other_fraction); }), "general failure");
    EXPECT_EQ(outcome([&] { return multiply(small_fraction, large_fraction); }), "general failure");
    EXPECT_EQ(outcome([&] { return divide(small_fraction, other_fraction); }), "general failure");
    EXPECT_EQ(outcome([&] { return remainder(small_fraction, other_fraction); }),
              "general failure");
    // The odd part of this denominator is 1, so the gcd limit does not apply; the squared
    // denominator, 2^MAX_EXACT_BITS, is one bit too long.
    const Value beyond = mpq_class(mpz_class(1), mpz_class(mpz_class(1) << (MAX_EXACT_BITS / 2)));
    EXPECT_EQ(outcome([&] { return multiply(beyond, beyond); }), "general failure");
}

TEST(ExactSizeLimit, ResultsBelowTheLimitAndTrivialPowersAreComputed) {
    EXPECT_EQ(
        outcome([] { return subtract(power(integer(2), integer(1 << 21)), two_to(1 << 21)); }),
        "integer 0");
    // A power of two of up to MAX_EXACT_BITS bits is a shift.
    EXPECT_EQ(outcome([] {
                  // 2^(MAX_EXACT_BITS - 1) has exactly MAX_EXACT_BITS bits, the longest that is
                  // allowed.
                  return floor_divide(power(integer(2), integer(MAX_EXACT_BITS - 1)),
                                      two_to(MAX_EXACT_BITS - 3));
              }),
              "integer 4");
    // Rationals whose parts have 2^16 bits.
    const Value tiny = power(rational("1/3"), integer(1 << 16));
    const Value sum = add(tiny, rational("1/7"));
    // Getting 1/7 back shows that the huge common factor, a power of 3, cancels completely.
    EXPECT_EQ(description(subtract(sum, tiny)), "rational 1/7");
    // The square is slightly more than 1/49, so the floor is 1; a result slightly too small would
    // give 0.
    EXPECT_EQ(description(floor_divide(multiply(sum, sum), rational("1/49"))), "integer 1");
    // A gcd with a small odd part is cheap, whatever the size of the other operand: powers of
    // two strip away, so denominators of 2^21 bits that are powers of two reduce at once.
    const Value large_integer = two_to(MAX_EXACT_BITS / 2);
    EXPECT_EQ(description(floor_divide(multiply(large_integer, rational("1/2")),
                                       two_to(MAX_EXACT_BITS / 2 - 2))),
              "integer 2");
    const Value half_power = power(rational("1/2"), integer(1 << 21));
    EXPECT_EQ(description(floor_divide(add(half_power, rational("1/3")), rational("1/3"))),
              "integer 1");
    const Value googol = power(integer(10), integer(100));
    EXPECT_EQ(outcome([&] { return power(integer(1), googol); }), "integer 1");
    // The exponent is made odd, so the sign must survive although the exponent exceeds a machine
    // word.
    EXPECT_EQ(outcome([&] { return power(integer(-1), add(googol, integer(1))); }), "integer -1");
    EXPECT_EQ(outcome([&] { return power(integer(0), googol); }), "integer 0");
    EXPECT_EQ(outcome([&] { return power(rational("-1"), googol); }), "rational 1");
    // An integer raised to a negative power gives a floating value, even when the result is whole.
    EXPECT_EQ(outcome([&] { return power(integer(1), negate(googol)); }), "floating 1.0");
    // Unlike 2^(2^70), which is refused, the negative power underflows to zero.
    EXPECT_EQ(outcome([&] { return power(integer(2), negate(two_to(70))); }), "floating 0.0");
}

} // namespace
} // namespace tavrin
