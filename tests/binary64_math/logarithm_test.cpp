#include "binary64_math/logarithm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/binary64_math/mpfr_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_unary_matches;

std::vector<double> logarithm_arguments(std::uint64_t seed) {
    Arguments random(seed);
    std::vector<double> arguments;
    for (int i = 0; i < 40000; ++i)
        arguments.push_back(std::fabs(random.any()));
    for (int i = 0; i < 30000; ++i)
        arguments.push_back(random.between(0.5, 2.0));
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(1.0 + random.magnitude_between(-53, -5));
    for (int i = 0; i < 10000; ++i)
        arguments.push_back(std::fabs(random.magnitude_between(-1074, -1022)));
    for (int i = 0; i < 1000; ++i)
        arguments.push_back(-std::fabs(random.any()));
    return arguments;
}

TEST(NearestLog, RandomArgumentsOverTheWholeRange) {
    expect_unary_matches(nearest_log, mpfr_log, logarithm_arguments(1404));
}

TEST(NearestLog, HardToRoundArguments) {
    // Beside 1, where ln x = t - t^2/2 + ..., and the hardest cases of a search with MPFR.
    expect_unary_matches(nearest_log, mpfr_log,
                         {1.0000000000000002, 0.9999999999999999, 0x1.0000000000003p+0,
                          0x1.fffffffffffffp-1, 0x1.ffffffffffffep-1, 0x1p-1074,
                          0x1.fffffffffffffp+1023, 2.0, 0.5, 0x1.6a09e667f3bccp+0,
                          0x1.6a09e667f3bcdp+0, 0x1.2c553963529a3p-420, 0x1.872a8d3e816b5p+831,
                          0x1.3c765f0a7fba7p-1, 0x1.63ea74512e7e8p+0});
}

TEST(NearestLog, SpecialValuesAsInC) {
    testing::expect_unary_specials_match(nearest_log, [](double x) { return std::log(x); });
    EXPECT_TRUE(std::isnan(nearest_log(-1.0)));
    EXPECT_TRUE(std::isnan(nearest_log(-0x1p-1074)));
    EXPECT_TRUE(testing::same(nearest_log(1.0), 0.0));
}

TEST(NearestLog2, RandomArgumentsAndPowersOfTwo) {
    std::vector<double> arguments = logarithm_arguments(1405);
    for (int k = -1074; k <= 1023; ++k)
        arguments.push_back(std::ldexp(1.0, k));
    expect_unary_matches(nearest_log2, mpfr_log2, arguments);
    testing::expect_unary_specials_match(nearest_log2, [](double x) { return std::log2(x); });
}

TEST(LogApproximation, StaysWellInsideItsErrorBound) {
    Arguments random(1406);
    testing::Oracle oracle;
    double largest = 0.0;
    double largest_quick_ratio = 0.0; // of the quick one's error to its bound
    for (int i = 0; i < 20000; ++i) {
        double x = std::fabs(i % 2 ? random.any() : 1.0 + random.magnitude_between(-52, 0));
        if (!(x > 0.0 && std::isfinite(x)) || x == 1.0)
            continue;
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_log(oracle.precise(), oracle.precise(), MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(log_approximation(x).value));
        const Approximation quick = quick_log_approximation(x);
        largest_quick_ratio = std::max(largest_quick_ratio, oracle.relative_error_of(quick.value) /
                                                                quick.relative_error);
    }
    EXPECT_LT(largest, 0x1p-8 * 0x1p-85) << std::log2(largest);
    EXPECT_LT(largest_quick_ratio, 0x1p-2) << std::log2(largest_quick_ratio);
}

} // namespace
} // namespace tavrin
