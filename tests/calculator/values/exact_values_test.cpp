/*
 * Checks three parts of exact arithmetic through the text of their outcomes: reading a decimal
 * numeral into a rational, taking square roots, and refusing exact results that would be too
 * large. A computation goes to outcome, which runs it on a budget of its own and gives either the
 * described value or the failure raised, so one string comparison covers kind, value and refusal.
 * The two size tests belong together: the first expects refusals, the second shows that large but
 * permitted results, and powers with trivial answers, still come through.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculator/values/arithmetic.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/rational_from_numeral.h"
#include "calculator/values/square_root.h"
#include "tests/calculator/values/outcome.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

std::string rational_outcome(std::string_view numeral) {
    return outcome(
        [&](WorkBudget& budget) { return Value{rational_from_numeral(numeral, budget)}; });
}

TEST(RationalFromNumeral, ExactValueInLowestTerms) {
    // Leading zeros add nothing, and the fraction is reduced: 75/10 loses the common factor 5 and
    // becomes 15/2.
    EXPECT_EQ(rational_outcome("007.5"), "rational 15/2");
    EXPECT_EQ(rational_outcome("0.1"), "rational 1/10");
    EXPECT_EQ(rational_outcome("0.0"), "rational 0");
    EXPECT_EQ(rational_outcome("6.000"), "rational 6");
    EXPECT_EQ(rational_outcome("3.141592653589793"), "rational 3141592653589793/1000000000000000");
    // Up to 19 digits in all are computed in machine words, more through GMP.
    EXPECT_EQ(rational_outcome("999999999.9999999999"), "rational 9999999999999999999/10000000000");
    // Nine digits before the point and eleven after it make 20, one more than in the case above,
    // so the pair straddles the change of method.
    EXPECT_EQ(rational_outcome("999999999.99999999999"),
              "rational 99999999999999999999/100000000000");
    // 19 digits here and 20 in the next case. The numerator cancels in both: 2/10^18 = 1/(5 *
    // 10^17).
    EXPECT_EQ(rational_outcome("0.000000000000000002"), "rational 1/500000000000000000");
    EXPECT_EQ(rational_outcome("0.0000000000000000002"), "rational 1/5000000000000000000");
    // The integer part is 2^63, just beyond a signed 64-bit word. Dividing 92233720368547758085/10
    // through by 5 gives (2^64 + 1)/2.
    EXPECT_EQ(rational_outcome("9223372036854775808.5"), "rational 18446744073709551617/2");
    EXPECT_EQ(rational_outcome("000000000000000000.0"), "rational 0");
}

TEST(RationalFromNumeral, EachDigitRunHasAtMost4300Digits) {
    const std::string run(4300, '1');
    // The runs before and after the point are limited separately: this numeral has 4301 digits in
    // all and still passes.
    EXPECT_EQ(rational_outcome(run + ".5"), description(rational(run + "5/10")));
    // A prefix is enough to show acceptance: the numerator is 4301 ones and shares no factor with
    // 10^4300, so the text starts with its first digits.
    EXPECT_EQ(rational_outcome("1." + run).substr(0, 11), "rational 11");
    EXPECT_EQ(rational_outcome(run + "1.5"), "general failure: digit limit");
    EXPECT_EQ(rational_outcome("1." + run + "1"), "general failure: digit limit");
    // A numeral needs a point and a digit before it; an integer is malformed here, not a rational
    // with denominator 1.
    EXPECT_EQ(rational_outcome("15"), "general failure: malformed text");
    EXPECT_EQ(rational_outcome(".5"), "general failure: malformed text");
}

TEST(SquareRoot, CorrectlyRoundedOfTheBinary64Argument) {
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(integer(2), budget); }),
              "floating 1.4142135623730951");
    // An exact argument gives a floating result even when the root is an integer.
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(integer(4), budget); }),
              "floating 2.0");
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(rational("9/4"), budget); }),
              "floating 1.5");
    // Negative zero does not count as negative and keeps its sign, as in IEEE 754.
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(floating(-0.0), budget); }),
              "floating -0.0");
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(integer(-1), budget); }),
              "general failure: negative square root");
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(floating(-1e-300), budget); }),
              "general failure: negative square root");
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(complex(4, 0), budget); }),
              "general failure: unsupported operand");
    EXPECT_EQ(outcome([](WorkBudget& budget) { return square_root(EmptyGroup{}, budget); }),
              "general failure: unsupported operand");
    // The root, 10^200, would fit in a binary64. The argument does not: the largest finite value
    // is about 1.8 * 10^308.
    EXPECT_EQ(outcome([](WorkBudget& budget) {
                  return square_root(big_integer("1" + std::string(400, '0')), budget);
              }),
              "general failure: overflow");
}

// 2^k is k + 1 bits long. The shift yields a GMP expression object, so it is made an mpz_class
// before it becomes a Value.
Value two_to(unsigned long k) {
    return mpz_class(mpz_class(1) << k);
}

// An odd number of `bits` bits: its odd part is all of it, so a gcd with it does full work.
Value odd_of_bits(unsigned long bits) {
    return mpz_class((mpz_class(1) << bits) - 1);
}

TEST(ExactSizeLimit, LargeExactResultsAreRefusedBeforeComputing) {
    // Pays only for building operands. The lambda parameters of the same name shadow it, so each
    // refusal is judged on a fresh budget.
    WorkBudget budget;
    // As an exponent this has just 29 bits, but 9 raised to it would need about 1.2 * 10^9 bits.
    const Value nine_to_nine = power(integer(9), integer(9), budget); // 387420489
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return power(integer(9), nine_to_nine, budget); }),
              "general failure: exact size limit");
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return power(integer(2), two_to(70), budget); }),
              "general failure: exact size limit");
    EXPECT_EQ(
        outcome([&](WorkBudget& budget) { return power(rational("1/2"), two_to(70), budget); }),
        "general failure: exact size limit");
    // A negative exponent swaps the parts, giving 2^20000000 over 3^20000000; even the smaller
    // part exceeds the limit of 2^24 = 16777216 bits.
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return power(rational("3/2"), integer(-20000000), budget);
              }),
              "general failure: exact size limit");
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return power(integer(2), rational("20000000"), budget);
              }),
              "general failure: exact size limit");
    const Value large = two_to(MAX_EXACT_BITS / 2 + 1);
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return multiply(large, large, budget); }),
              "general failure: exact size limit");
    // Rationals are judged by their unreduced parts, and by the odd parts of the operands of the
    // gcds that bring them to lowest terms, which cost far more than products.
    const mpz_class large_part = std::get<mpz_class>(odd_of_bits(MAX_GCD_BITS + 1));
    // With L for large_part, 1/L + 1/(3L) is 4L/(3L^2) before reduction, and both parts have odd
    // parts longer than MAX_GCD_BITS.
    const Value small_fraction = mpq_class(mpz_class(1), large_part);
    const Value other_fraction = mpq_class(mpz_class(1), mpz_class(3 * large_part));
    const Value large_fraction = mpq_class(large_part, mpz_class(3));
    EXPECT_EQ(
        outcome([&](WorkBudget& budget) { return add(small_fraction, other_fraction, budget); }),
        "general failure: exact size limit");
    // The unreduced product is L/(3L). It equals 1/3, but a small final result does not exempt the
    // operands.
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return multiply(small_fraction, large_fraction, budget);
              }),
              "general failure: exact size limit");
    EXPECT_EQ(
        outcome([&](WorkBudget& budget) { return divide(small_fraction, other_fraction, budget); }),
        "general failure: exact size limit");
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return remainder(small_fraction, other_fraction, budget);
              }),
              "general failure: exact size limit");
    const Value beyond = mpq_class(mpz_class(1), mpz_class(mpz_class(1) << (MAX_EXACT_BITS / 2)));
    // The denominator would be 2^MAX_EXACT_BITS, one bit longer than MAX_EXACT_BITS. Its odd part
    // is 1, so the cost of a gcd plays no part here.
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return multiply(beyond, beyond, budget); }),
              "general failure: exact size limit");
}

TEST(ExactSizeLimit, ResultsBelowTheLimitAndTrivialPowersAreComputed) {
    // Subtracting the same number built by a shift proves the power exact without printing over
    // two million bits.
    EXPECT_EQ(outcome([](WorkBudget& budget) {
                  return subtract(power(integer(2), integer(1 << 21), budget), two_to(1 << 21),
                                  budget);
              }),
              "integer 0");
    // A power of two of up to MAX_EXACT_BITS bits is a shift.
    EXPECT_EQ(outcome([](WorkBudget& budget) {
                  return floor_divide(power(integer(2), integer(MAX_EXACT_BITS - 1), budget),
                                      two_to(MAX_EXACT_BITS - 3), budget);
              }),
              "integer 4");
    // Rationals whose parts have 2^16 bits.
    WorkBudget budget;
    const Value tiny = power(rational("1/3"), integer(1 << 16), budget);
    const Value sum = add(tiny, rational("1/7"), budget);
    // Getting 1/7 back shows that the sum was not rounded, although tiny is far below the binary64
    // range.
    EXPECT_EQ(description(subtract(sum, tiny, budget)), "rational 1/7");
    // The square of sum lies just above 1/49, so the floor is 1; the slightest loss below 1/49
    // would make it 0.
    EXPECT_EQ(description(floor_divide(multiply(sum, sum, budget), rational("1/49"), budget)),
              "integer 1");
    // A gcd with a small odd part is cheap, whatever the size of the other operand: powers of
    // two strip away, so denominators of 2^21 bits that are powers of two reduce at once.
    const Value large_integer = two_to(MAX_EXACT_BITS / 2);
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return floor_divide(multiply(large_integer, rational("1/2"), budget),
                                      two_to(MAX_EXACT_BITS / 2 - 2), budget);
              }),
              "integer 2");
    EXPECT_EQ(outcome([](WorkBudget& budget) {
                  const Value half_power = power(rational("1/2"), integer(1 << 21), budget);
                  return floor_divide(add(half_power, rational("1/3"), budget), rational("1/3"),
                                      budget);
              }),
              "integer 1");
    // No power can be multiplied out this many times, so bases 0, 1 and -1 need an answer from the
    // base and the parity of the exponent.
    const Value googol = power(integer(10), integer(100), budget);
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return power(integer(1), googol, budget); }),
              "integer 1");
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return power(integer(-1), add(googol, integer(1), budget), budget);
              }),
              "integer -1");
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return power(integer(0), googol, budget); }),
              "integer 0");
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return power(rational("-1"), googol, budget); }),
              "rational 1");
    // An integer base with a negative integer exponent gives a floating result, so the exact limit
    // does not apply; 2 to the power -2^70 below underflows to zero.
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return power(integer(1), negate(googol, budget), budget);
              }),
              "floating 1.0");
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  return power(integer(2), negate(two_to(70), budget), budget);
              }),
              "floating 0.0");
}

} // namespace
} // namespace tavrin
