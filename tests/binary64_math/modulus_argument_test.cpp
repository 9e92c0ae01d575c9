#include <gtest/gtest.h>

#include <cmath>

#include "binary64_math/argument.h"
#include "binary64_math/modulus.h"
#include "tests/binary64_math/mpfr_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_binary_matches;
using Pairs = std::vector<std::pair<double, double>>;

Pairs point_arguments(std::uint64_t seed) {
    Arguments random(seed);
    Pairs arguments;
    for (int i = 0; i < 30000; ++i)
        arguments.emplace_back(random.any(), random.any());
    for (int i = 0; i < 30000; ++i)
        arguments.emplace_back(random.between(-10.0, 10.0), random.between(-10.0, 10.0));
    for (int i = 0; i < 30000; ++i) { // near each other in size, any size
        const double x = random.magnitude_between(-1074, 1024);
        arguments.emplace_back(x, x * random.between(-4.0, 4.0));
    }
    for (int i = 0; i < 10000; ++i) // subnormal and tiny operands
        arguments.emplace_back(random.magnitude_between(-1074, -1000),
                               random.magnitude_between(-1074, -960));
    return arguments;
}

TEST(NearestHypot, RandomPointsOverTheWholeRange) {
    Pairs arguments = point_arguments(1413);
    // Pythagorean triples, exact; overflow edges; one operand far smaller than the other.
    for (int m = 2; m < 60; ++m)
        for (int n = 1; n < m; ++n)
            arguments.emplace_back(double(m) * m - double(n) * n, 2.0 * m * n);
    arguments.emplace_back(0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023);
    arguments.emplace_back(0x1.fffffffffffffp+1023, 1.0);
    arguments.emplace_back(0x1.6a09e667f3bccp+1023, 0x1.6a09e667f3bccp+1023);
    arguments.emplace_back(0x1.6a09e667f3bcdp+1023, 0x1.6a09e667f3bcdp+1023);
    arguments.emplace_back(0x1p-1074, 0x1p-1074);
    arguments.emplace_back(3e-324, 4e-324);
    arguments.emplace_back(1.0, 0x1p-27);
    arguments.emplace_back(1.0, 0x1.000001p-26);
    arguments.emplace_back(1.0, 0x1p-60);
    expect_binary_matches(nearest_hypot, mpfr_hypot, arguments);
}

TEST(NearestHypot, SpecialValuesAsInC) {
    testing::expect_binary_specials_match(nearest_hypot,
                                          [](double x, double y) { return std::hypot(x, y); });
}

TEST(NearestAtan2, RandomPointsOverTheWholeRange) {
    Pairs arguments = point_arguments(1414);
    for (int i = -30; i <= 30; ++i) // on the axes and diagonals, and beside them
        for (const double scale : {1.0, 0x1p-1000, 0x1p1000}) {
            arguments.emplace_back(i * scale, 1.0 * scale);
            arguments.emplace_back(1.0 * scale, i * scale);
            arguments.emplace_back(i * scale, -1.0 * scale);
            arguments.emplace_back(-1.0 * scale, i * scale);
        }
    arguments.emplace_back(0x1p-1074, 1.0);
    arguments.emplace_back(0x1p-1074, -1.0);
    arguments.emplace_back(1.0, 0x1p-1074);
    arguments.emplace_back(0x1p-1000, 0x1p+1000);
    arguments.emplace_back(1e-300, 1e300);
    expect_binary_matches(nearest_atan2, mpfr_atan2, arguments);
}

TEST(NearestAtan2, SpecialValuesAsInC) {
    testing::expect_binary_specials_match(nearest_atan2,
                                          [](double y, double x) { return std::atan2(y, x); });
}

TEST(Atan2Approximations, StayWellInsideTheirErrorBounds) {
    testing::Oracle oracle;
    double largest_quick_ratio = 0.0;
    double largest_ratio = 0.0;
    for (const auto& [y, x] : point_arguments(1417)) {
        const std::optional<Approximation> quick = quick_atan2_approximation(y, x);
        const std::optional<Approximation> accurate = atan2_approximation(y, x);
        if (!quick || !accurate)
            continue;
        mpfr_set_d(oracle.precise(), y, MPFR_RNDN);
        mpfr_t first;
        mpfr_init2(first, 53);
        mpfr_set_d(first, x, MPFR_RNDN);
        mpfr_atan2(oracle.precise(), oracle.precise(), first, MPFR_RNDN);
        mpfr_clear(first);
        largest_quick_ratio = std::max(largest_quick_ratio, oracle.relative_error_of(quick->value) /
                                                                quick->relative_error);
        largest_ratio = std::max(largest_ratio, oracle.relative_error_of(accurate->value) /
                                                    accurate->relative_error);
    }
    EXPECT_LT(largest_quick_ratio, 0x1p-2) << std::log2(largest_quick_ratio);
    EXPECT_LT(largest_ratio, 0x1p-8) << std::log2(largest_ratio);
}

} // namespace
} // namespace tavrin
