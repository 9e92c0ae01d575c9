#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "binary64_math/exponential.h"
#include "binary64_math/power.h"
#include "binary64_math/sine_cosine.h"
#include "calculator/values/arithmetic.h"
#include "tests/calculator/values/outcome.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void expect_powers(const std::vector<BinaryCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BinaryCase& c = cases[i];
        EXPECT_EQ(outcome(power, c.a, c.b), c.expected)
            << "case " << i << ": " << description(c.a) << " ** " << description(c.b);
    }
}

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

TEST(FloatingPower, ANegativeBaseToANonIntegralExponentIsComplex) {
    expect_powers({
        {integer(-8), floating(0.5), "complex (1.7319121124709868e-16, 2.8284271247461903)"},
        {integer(-8), floating(1.0 / 3.0), "complex (1.0000000000000002, 1.7320508075688772)"},
        {integer(-1), rational("1/2"), "complex (6.123233995736766e-17, 1.0)"},
    });
}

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
    });
}

TEST(ComplexPower, AnInfinitePartOfTheResultFails) {
    expect_powers({
        {complex(1e200, 0), integer(2), "general failure: overflow"},
        {complex(0, 1e200), floating(2.5), "general failure: overflow"},
        {complex(10, 0), floating(400.5), "general failure: overflow"},
        {complex(2, 0), integer(-1), "complex (0.5, 0.0)"},
    });
}

} // namespace
} // namespace tavrin
