#include "binary64_math/exponential.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/binary64_math/mpfr_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_unary_matches;

TEST(NearestExp, RandomArgumentsOverTheWholeRange) {
    Arguments random(1401);
    std::vector<double> arguments;
    for (int i = 0; i < 40000; ++i)
        arguments.push_back(random.any());
    for (int i = 0; i < 40000; ++i)
        arguments.push_back(random.between(-750.0, 715.0));
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(random.magnitude_between(-60, 3));
    expect_unary_matches(nearest_exp, mpfr_exp, arguments);
}

TEST(NearestExp, HardToRoundArguments) {
    // From the literature (0x1.9e9cbbfd6080bp-31, within 2^-58.6 ulp of a midpoint), results just
    // beside 1 + 2^-53 and 1 - 2^-54, and the hardest cases of a search with MPFR.
    expect_unary_matches(nearest_exp, mpfr_exp,
                         {0x1.9e9cbbfd6080bp-31, -0x1.9e9cbbfd6080bp-31, 0x1p-53, -0x1p-54,
                          0x1.0000000000001p-53, 0x1.fffffffffffffp-55, -0x1.0000000000001p-54,
                          0x1.8p-52, -0x1.8p-53, 0x1p-60, -0x1p-60, 0x1p-1074, -0x1p-1074,
                          -0x1.efc0fc4ec7413p+8, -0x1.4f8842e39a97p+6, -0x1.b66ccdf12dce8p+8,
                          -0x1.13a9beb16df89p-8});
}

TEST(NearestExp, SubnormalResultsAndOverflowEdges) {
    Arguments random(1402);
    std::vector<double> arguments = {-745.1332191019411,
                                     -745.1332191019412,
                                     -745.2,
                                     -744.44,
                                     -708.3964185322641,
                                     -708.39641853226408,
                                     -708.4,
                                     709.782712893384,
                                     709.7827128933841,
                                     709.78,
                                     710.0};
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(random.between(-746.0, -700.0));
    for (int i = 0; i < 5000; ++i)
        arguments.push_back(random.between(705.0, 710.0));
    expect_unary_matches(nearest_exp, mpfr_exp, arguments);
}

TEST(NearestExp, SpecialValuesAsInC) {
    testing::expect_unary_specials_match(nearest_exp, [](double x) { return std::exp(x); });
}

TEST(ExpApproximation, StaysWellInsideItsErrorBound) {
    Arguments random(1403);
    testing::Oracle oracle;
    double largest = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const DoubleDouble z = {random.between(-740.0, 709.0), random.between(-1.0, 1.0) * 0x1p-45};
        const ScaledApproximation e = exp_approximation(z);
        mpfr_set_d(oracle.precise(), z.hi, MPFR_RNDN);
        mpfr_add_d(oracle.precise(), oracle.precise(), z.lo, MPFR_RNDN);
        mpfr_exp(oracle.precise(), oracle.precise(), MPFR_RNDN);
        mpfr_mul_2si(oracle.precise(), oracle.precise(), -e.exponent, MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(e.approximation.value));
    }
    EXPECT_LT(largest, 0x1p-8 * 0x1p-85) << std::log2(largest);
}

TEST(QuickExpApproximation, StaysWellInsideItsErrorBound) {
    Arguments random(1416);
    testing::Oracle oracle;
    double largest = 0.0;
    for (int i = 0; i < 20000; ++i) {
        // z.lo up to ulp(z.hi), as pow gives it.
        const double x = i % 2 ? random.between(-745.0, 709.0) : random.magnitude_between(-60, 3);
        const double lo = i % 3 ? random.between(-1.0, 1.0) * std::fabs(x) * 0x1p-52 : 0.0;
        const ScaledApproximation e = quick_exp_approximation({x, lo});
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_add_d(oracle.precise(), oracle.precise(), lo, MPFR_RNDN);
        mpfr_exp(oracle.precise(), oracle.precise(), MPFR_RNDN);
        mpfr_mul_2si(oracle.precise(), oracle.precise(), -e.exponent, MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(e.approximation.value));
    }
    EXPECT_LT(largest, 0x1p-2 * 0x1p-63) << std::log2(largest);
}

} // namespace
} // namespace tavrin
