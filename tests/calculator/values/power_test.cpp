/*
 * Pins down powers from the kind of the result to its last bit and the price charged for it.
 * Tables of base, exponent and expected text go through power, whose result is exact, floating or
 * complex depending on the kinds and values of the operands. The later tests go below that entry
 * point: complex_power must spend as much as the separately charged steps of the polar form, and
 * integer_power and rational_power are run around the points where the size limit and the work
 * budget begin to refuse. Those comparisons need a new WorkBudget for each case, since spending
 * adds up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "binary64_math/exponential.h"
#include "binary64_math/power.h"
#include "binary64_math/sine_cosine.h"
#include "calculator/values/arithmetic.h"
#include "calculator/values/charged_math.h"
#include "calculator/values/complex_arithmetic.h"
#include "calculator/values/exact_power.h"
#include "tests/calculator/values/outcome.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Runs each pair through power on a budget of its own and compares text rather than numbers, so
// that NaN can be matched and 0.0 differs from -0.0. The index in the message tells apart cases
// whose operands read alike.
void expect_powers(const std::vector<BinaryCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BinaryCase& c = cases[i];
        EXPECT_EQ(outcome(power, c.a, c.b), c.expected)
            << "case " << i << ": " << description(c.a) << " ** " << description(c.b);
    }
}

// The kind of the exponent matters as well as its value. For an integer base, the integer -1 gives
// floating 0.5 but the rational -1 gives rational 1/2, while a non-negative integral rational
// gives an integer. A rational base with an integral exponent stays rational even when the result
// is whole, as in (1/2) ** -2 = 4. A non-integral exponent leads to a floating result, even for 4
// ** 1/2.
TEST(Power, ExactBasesKeepTheirKindWhereTheExponentAllows) {
    expect_powers({
        {integer(2), integer(10), "integer 1024"},
        {integer(0), integer(0), "integer 1"},
        {integer(-2), integer(3), "integer -8"},
        {integer(2), integer(-1), "floating 0.5"},
        {integer(-8), integer(-1), "floating -0.125"},
        {integer(2), rational("2"), "integer 4"},
        {integer(2), rational("-1"), "rational 1/2"},
        {integer(-2), rational("3"), "integer -8"},
        {integer(-2), rational("-3"), "rational -1/8"},
        {rational("1/2"), integer(-2), "rational 4"},
        {rational("-2/3"), integer(3), "rational -8/27"},
        {rational("5/2"), integer(0), "rational 1"},
        {rational("2"), rational("2"), "rational 4"},
        {rational("2"), rational("1/2"), "floating 1.4142135623730951"},
        {integer(4), rational("1/2"), "floating 2.0"},
        {rational("1/4"), floating(0.5), "floating 0.5"},
    });
}

// The rule holds across integer, rational, floating and complex zeros, and is not mistaken for an
// infinite result. A complex zero also fails when the exponent has a nonzero imaginary part, even
// if its real part is positive, as with (1, 1). The last two cases show that positive exponents
// still give zero in the kind of the base.
TEST(Power, ZeroToANegativePowerIsAZeroDivision) {
    expect_powers({
        {integer(0), integer(-1), "zero-division failure"},
        {integer(0), rational("-1"), "zero-division failure"},
        {rational("0"), integer(-1), "zero-division failure"},
        {rational("0"), rational("-2"), "zero-division failure"},
        {floating(0.0), integer(-1), "zero-division failure"},
        {floating(-0.0), floating(-0.5), "zero-division failure"},
        {complex(0, 0), integer(-1), "zero-division failure"},
        {complex(0, 0), floating(-0.5), "zero-division failure"},
        {complex(0, 0), complex(1, 1), "zero-division failure"},
        {complex(0, 0), floating(0.5), "complex (0.0, 0.0)"},
        {rational("0"), integer(3), "rational 0"},
    });
}

// The order of the rules decides cases that fit several of them: NaN ** -0.0 is 1.0 because the
// zero exponent comes before NaN, and 1 ** NaN is 1.0 although -1 ** NaN is NaN. For zero and
// infinite bases the sign survives only an odd integral exponent, so -INF ** 3 is -inf but -INF **
// 0.5 is inf and not complex. 1e300 counts as even, as does every finite binary64 from 2^53 up, so
// -1 ** 1e300 is 1.0.
TEST(FloatingPower, SpecialOperandsInRuleOrder) {
    expect_powers({
        // A zero exponent wins over everything, NaN included.
        {floating(0.0), floating(0.0), "floating 1.0"},
        {floating(NaN), floating(-0.0), "floating 1.0"},
        {floating(NaN), floating(1), "floating nan"},
        {floating(1), floating(NaN), "floating 1.0"},
        {floating(-1), floating(NaN), "floating nan"},
        // Infinite exponents.
        {floating(-1), floating(INF), "floating 1.0"},
        {floating(2), floating(INF), "floating inf"},
        {floating(0.5), floating(-INF), "floating inf"},
        {floating(0.5), floating(INF), "floating 0.0"},
        {floating(-3), floating(-INF), "floating 0.0"},
        // Infinite bases.
        {floating(-INF), integer(3), "floating -inf"},
        {floating(-INF), integer(2), "floating inf"},
        {floating(-INF), floating(0.5), "floating inf"},
        {floating(-INF), integer(-3), "floating -0.0"},
        {floating(INF), integer(-3), "floating 0.0"},
        // Zero bases.
        {floating(-0.0), integer(3), "floating -0.0"},
        {floating(-0.0), integer(2), "floating 0.0"},
        {floating(-0.0), floating(0.5), "floating 0.0"},
        // Negative bases.
        {floating(-2), floating(3), "floating -8.0"},
        {floating(-2), integer(-2), "floating 0.25"},
        {floating(-1), floating(1e300), "floating 1.0"},
        {floating(-1), floating(-3), "floating -1.0"},
        {floating(1), floating(-1e300), "floating 1.0"},
    });
}

// The result is the principal root, not a real one: -8 ** (1/3) is near 1 + 1.732i, not -2. The
// tiny real parts are expected, because the angle is computed from a rounded pi and its cosine at
// pi/2 is about 6.1e-17 instead of zero.
TEST(FloatingPower, ANegativeBaseToANonIntegralExponentIsComplex) {
    expect_powers({
        {integer(-8), floating(0.5), "complex (1.7319121124709868e-16, 2.8284271247461903)"},
        {integer(-8), floating(1.0 / 3.0), "complex (1.0000000000000002, 1.7320508075688772)"},
        {integer(-1), rational("1/2"), "complex (6.123233995736766e-17, 1.0)"},
    });
}

// Only results too large for a binary64 fail; those too small become the nearest value, such as
// 5e-324 for 2 ** -1074, or zero. The last two cases fail earlier, while an operand is converted:
// 10^400 ** -1 would be tiny, but 10^400 itself has no finite binary64, and the same goes for the
// exponent -10^400/3.
TEST(FloatingPower, OverflowFailsAndUnderflowDoesNot) {
    expect_powers({
        {floating(10), integer(400), "general failure: overflow"},
        {floating(-10), integer(401), "general failure: overflow"},
        {floating(10), integer(-400), "floating 0.0"},
        {floating(2), integer(-1074), "floating 5e-324"},
        {floating(0.5), rational("5000/3"), "floating 0.0"},
        // Conversion of an exact operand out of range.
        {big_integer("1" + std::string(400, '0')), integer(-1), "general failure: overflow"},
        {floating(2), rational("-1" + std::string(400, '0') + "/3"), "general failure: overflow"},
    });
}

// Repeated multiplication keeps these results exact, where the polar form would leave traces of a
// rounded pi: (1 + i)^2 has a real part of exactly 0.0. The exponent may be an integer, a floating
// value or a complex number with zero imaginary part, provided its value is integral. In the last
// case (2i)^2 is -4 + 0i, and its reciprocal has the imaginary part -0.0.
TEST(ComplexPower, RepeatedSquaringForSmallIntegralExponents) {
    expect_powers({
        {complex(1, 1), integer(2), "complex (0.0, 2.0)"},
        {complex(0, 1), integer(-1), "complex (0.0, -1.0)"},
        {complex(0, 1), integer(0), "complex (1.0, 0.0)"},
        {complex(0, 1), floating(100), "complex (1.0, 0.0)"},
        {complex(1, 1), complex(3, 0), "complex (-2.0, 2.0)"},
        {integer(2), complex(10, 0), "complex (1024.0, 0.0)"},
        {complex(0, 2), integer(-2), "complex (-0.25, -0.0)"},
    });
}

// The expected values are built from the same correctly rounded functions, in the order of the
// polar form: the modulus raised to the exponent, times the cosine and sine of argument times
// exponent. For (-4, 0) ** 0.5 this gives modulus 2 and angle pi/2. An integral exponent can end
// up here too: 100 is answered by squaring in the test above, 101 by this form. With a base of -4
// - 0.0i the argument is -pi, which flips the sign of the imaginary part.
TEST(ComplexPower, ThePolarFormOtherwise) {
    const double pi = 3.141592653589793; // the binary64 nearest to pi
    expect_powers({
        {complex(0, 1), floating(0.5),
         description(Value{Complex{nearest_cos(pi / 4), nearest_sin(pi / 4)}})},
        {complex(-4, 0), floating(0.5),
         description(Value{Complex{2 * nearest_cos(pi / 2), 2 * nearest_sin(pi / 2)}})},
        // i ** i = e^(-pi/2), through the imaginary part of the exponent.
        {complex(0, 1), complex(0, 1),
         description(Value{Complex{1.0 / nearest_exp(pi / 2) * nearest_cos(0.0), 0.0}})},
        {complex(2, 0), floating(101),
         description(Value{Complex{nearest_pow(2.0, 101.0) * nearest_cos(0.0), 0.0}})},
        // A real base's argument takes the sign of its zero imaginary part.
        {complex(-4, -0.0), floating(0.5),
         description(Value{Complex{2 * nearest_cos(-pi / 2), 2 * nearest_sin(-pi / 2)}})},
        {complex(2, -0.0), floating(0.5), description(Value{Complex{nearest_pow(2.0, 0.5), -0.0}})},
    });
}

// A real base's modulus and argument need no evaluation, but the budget pays for them as for any
// other base: the same total as the modulus, argument, pow and sine and cosine charged in turn.
TEST(ComplexPower, ARealBaseIsChargedAsThePolarFormOfAnyBase) {
    // The exponents are non-integral, which keeps these cases away from repeated squaring. The
    // bases cover both signs of the zero imaginary part and subnormal moduli such as 1e-310 and
    // 5e-324. 333333.5 makes a large angle, and 0.99999 ** 72000000.5 is about e^-720, itself
    // subnormal.
    const std::vector<std::pair<Complex, double>> cases = {
        {{-8.0, 0.0}, 0.5},     {{-1.0, 0.0}, 333333.5}, {{-0.99999, 0.0}, 72000000.5},
        {{-4.0, -0.0}, 0.25},   {{2.0, 0.0}, 0.5},       {{3.0, -0.0}, -1.5},
        {{-1e-300, 0.0}, 0.75}, {{-1e-310, 0.0}, 0.5},   {{-5e-324, -0.0}, 0.5},
    };
    for (const auto& [base, exponent] : cases) {
        WorkBudget ours;
        // The result is dropped, since only the amount spent matters here. A shortcut for real
        // bases that charged less, or a change to one charge alone, would make the totals differ.
        complex_power(base, Complex{exponent, 0.0}, ours);
        WorkBudget polar;
        const double modulus = charged_hypot(polar, base.re, base.im);
        const double argument = charged_atan2(polar, base.im, base.re);
        // The power is taken of the modulus, not of the signed base; the sign has already gone
        // into the argument, which is pi or -pi for a negative base.
        charged_pow(polar, modulus, exponent);
        charged_sin_cos(polar, argument * exponent);
        EXPECT_EQ(ours.spent(), polar.spent()) << base.re << " ** " << exponent;
    }
}

// An infinite part is reported as overflow by both methods: (1e200)^2 is reached by squaring,
// while 10 ** 400.5 goes through the polar form. The last case is an ordinary reciprocal and must
// not fail.
TEST(ComplexPower, AnInfinitePartOfTheResultFails) {
    expect_powers({
        {complex(1e200, 0), integer(2), "general failure: overflow"},
        {complex(0, 1e200), floating(2.5), "general failure: overflow"},
        {complex(10, 0), floating(400.5), "general failure: overflow"},
        {complex(2, 0), integer(-1), "complex (0.5, 0.0)"},
    });
}

// m * 2^k + a, a base of a power near the size limit.
struct LimitCase {
    // Signed, so a negative m makes the base negative: m = -1, k = 1000, a = 1 stands for
    // -(2^1000) + 1.
    long m;
    // With k = 0 and a = 0 the base is m itself, as in the rows for 3, 7 and 10.
    unsigned long k;
    // A nonzero a makes the base odd when k is positive, so nearly all of its bits belong to the
    // odd part and must really be multiplied.
    long a;
    unsigned long n;
    std::string expected;
};

// Where the size limit and the work budget refuse an exact power: for each base, the exponents
// around the largest power within MAX_EXACT_BITS (n log2|base| <= 2^24, judged from the base's
// leading 53 bits; a power of two, whose estimate is exact, lands on the limit itself), and
// around the largest power of a small base within the work budget. Bases with a large odd part
// are refused by the budget first.
TEST(ExactPower, RefusalsAroundTheLimits) {
    // The exponents follow from the estimate. For 2^3, 2^24 / 3 = 5592405.3, so 5592405 is the
    // last one allowed. 2^256 + 1 looks like 2^256 in its leading 53 bits, so 65536 passes the
    // size check (65536 * 256 = 2^24) and is then refused by the budget, while 65537 fails the
    // size check itself. For 3, 7 and 10 the budget gives out well before the size limit:
    // 3^5298470 has about 8.4 million bits. Changing the limit or the charges moves these numbers.
    const std::vector<LimitCase> cases = {
        {1, 1, 0, 16777215, "no failure"},
        {1, 1, 0, 16777216, "no failure"},
        {1, 1, 0, 16777217, "general failure: exact size limit"},
        {1, 3, 0, 5592404, "no failure"},
        {1, 3, 0, 5592405, "no failure"},
        {1, 3, 0, 5592406, "general failure: exact size limit"},
        {1, 5, 0, 3355442, "no failure"},
        {1, 5, 0, 3355443, "no failure"},
        {1, 5, 0, 3355444, "general failure: exact size limit"},
        {1, 8, 0, 2097151, "no failure"},
        {1, 8, 0, 2097152, "no failure"},
        {1, 8, 0, 2097153, "general failure: exact size limit"},
        {1, 24, 0, 699049, "no failure"},
        {1, 24, 0, 699050, "no failure"},
        {1, 24, 0, 699051, "general failure: exact size limit"},
        {1, 1000, 0, 16776, "no failure"},
        {1, 1000, 0, 16777, "no failure"},
        {1, 1000, 0, 16778, "general failure: exact size limit"},
        {1, 100000, 0, 166, "no failure"},
        {1, 100000, 0, 167, "no failure"},
        {1, 100000, 0, 168, "general failure: exact size limit"},
        {1, 8388608, 0, 1, "no failure"},
        {1, 8388608, 0, 2, "no failure"},
        {1, 8388608, 0, 3, "general failure: exact size limit"},
        {1, 16777216, 0, 1, "no failure"},
        {1, 16777216, 0, 2, "general failure: exact size limit"},
        {1, 16777215, 0, 1, "no failure"},
        {1, 16777215, 0, 2, "general failure: exact size limit"},
        {1, 8, 1, 2095677, "general failure: work budget"},
        {1, 8, 1, 2095678, "general failure: work budget"},
        {1, 8, 1, 2095679, "general failure: exact size limit"},
        {1, 256, 1, 65535, "general failure: work budget"},
        {1, 256, 1, 65536, "general failure: work budget"},
        {1, 256, 1, 65537, "general failure: exact size limit"},
        {1, 4096, 1, 4095, "general failure: work budget"},
        {1, 4096, 1, 4096, "general failure: work budget"},
        {1, 4096, 1, 4097, "general failure: exact size limit"},
        {1, 1048576, 1, 15, "general failure: work budget"},
        {1, 1048576, 1, 16, "general failure: work budget"},
        {1, 1048576, 1, 17, "general failure: exact size limit"},
        {1, 8388608, 1, 1, "general failure: work budget"},
        {1, 8388608, 1, 2, "general failure: work budget"},
        {1, 8388608, 1, 3, "general failure: exact size limit"},
        {1, 256, -1, 65535, "general failure: work budget"},
        {1, 256, -1, 65536, "general failure: work budget"},
        {1, 256, -1, 65537, "general failure: exact size limit"},
        {1, 1048576, -1, 15, "general failure: work budget"},
        {1, 1048576, -1, 16, "general failure: work budget"},
        {1, 1048576, -1, 17, "general failure: exact size limit"},
        {3, 1000, 0, 16749, "no failure"},
        {3, 1000, 0, 16750, "no failure"},
        {3, 1000, 0, 16751, "general failure: exact size limit"},
        {3, 100000, 0, 166, "no failure"},
        {3, 100000, 0, 167, "no failure"},
        {3, 100000, 0, 168, "general failure: exact size limit"},
        {5, 40000, 0, 418, "no failure"},
        {5, 40000, 0, 419, "no failure"},
        {5, 40000, 0, 420, "general failure: exact size limit"},
        {1, 1000, 1, 16776, "general failure: work budget"},
        {1, 1000, 1, 16777, "general failure: work budget"},
        {1, 1000, 1, 16778, "general failure: exact size limit"},
        {-1, 1000, 0, 16776, "no failure"},
        {-1, 1000, 0, 16777, "no failure"},
        {-1, 1000, 0, 16778, "general failure: exact size limit"},
        {-1, 1048576, 1, 15, "general failure: work budget"},
        {-1, 1048576, 1, 16, "general failure: work budget"},
        {-1, 1048576, 1, 17, "general failure: exact size limit"},
        {3, 0, 0, 5298469, "no failure"},
        {3, 0, 0, 5298470, "general failure: work budget"},
        {7, 0, 0, 2991383, "no failure"},
        {7, 0, 0, 2991384, "general failure: work budget"},
        {10, 0, 0, 3584014, "no failure"},
        {10, 0, 0, 3584015, "general failure: work budget"},
        {-3, 0, 0, 5298469, "no failure"},
        {-3, 0, 0, 5298470, "general failure: work budget"},
        {1000003, 0, 0, 421335, "no failure"},
        {1000003, 0, 0, 421336, "general failure: work budget"},
    };
    for (const LimitCase& c : cases) {
        // For m = 1, k = 8, a = 1 this is 256 + 1 = 257.
        const mpz_class base = (mpz_class(c.m) << c.k) + c.a;
        const mpz_class exponent(c.n);
        // failure_of is used in place of outcome because an accepted power can have about 2^24
        // bits, and turning it into decimal text would be slow and is not needed.
        EXPECT_EQ(failure_of([&] {
                      // Created inside the computation so that each row starts from nothing spent;
                      // anything carried over would shift the thresholds of the budget rows.
                      WorkBudget budget;
                      integer_power(base, exponent, budget);
                  }),
                  c.expected)
            << c.m << " * 2^" << c.k << " + " << c.a << " to the power " << c.n;
    }
    // A rational base: its numerator and denominator are judged one by one.
    const mpq_class one_over_1024(1, 1024);
    // Each factor of 1/1024 adds 10 bits to the denominator: 1677721 * 10 = 16777210 stays within
    // 2^24 = 16777216, and 1677722 * 10 = 16777220 does not. A negative exponent moves the large
    // part to the numerator, so the same limit must hold on both sides.
    for (const auto& [n, expected] : std::vector<std::pair<long, std::string>>{
             {1677721, "no failure"},
             {-1677721, "no failure"},
             {1677722, "general failure: exact size limit"},
             {-1677722, "general failure: exact size limit"}}) {
        EXPECT_EQ(failure_of([&] {
                      WorkBudget budget;
                      rational_power(one_over_1024, mpz_class(n), budget);
                  }),
                  expected)
            << "1/1024 to the power " << n;
    }
}

} // namespace
} // namespace tavrin
