#include "binary64_math/power.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/binary64_math/mpfr_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_binary_matches;
using Pairs = std::vector<std::pair<double, double>>;

TEST(NearestPow, RandomArgumentsOverTheWholeRange) {
    Arguments random(1407);
    Pairs arguments;
    for (int i = 0; i < 25000; ++i)
        arguments.emplace_back(random.any(), random.any());
    for (int i = 0; i < 25000; ++i)
        arguments.emplace_back(random.between(0.0, 10.0), random.between(-10.0, 10.0));
    for (int i = 0; i < 25000; ++i)
        arguments.emplace_back(std::fabs(random.magnitude_between(-1074, 1024)),
                               random.between(-2.0, 2.0));
    for (int i = 0; i < 25000; ++i) // near overflow and underflow
        arguments.emplace_back(random.between(1.0, 3.0), random.between(-1100.0, 1100.0));
    for (int i = 0; i < 10000; ++i) // negative bases, integral exponents
        arguments.emplace_back(-random.between(0.0, 20.0), std::floor(random.between(-300, 300)));
    for (int i = 0; i < 10000; ++i) // integral exponents up to repeated squaring's limit and past
        arguments.emplace_back(std::fabs(random.magnitude_between(-12, 12)),
                               std::floor(random.between(-1100, 1100)));
    for (int i = 0; i < 5000; ++i) // square roots
        arguments.emplace_back(std::fabs(random.any()), 0.5);
    expect_binary_matches(nearest_pow, mpfr_pow, arguments);
}

TEST(NearestPow, ExactResults) {
    Pairs arguments;
    for (int base = 2; base <= 40; ++base)
        for (int n = -40; n <= 40; ++n)
            arguments.emplace_back(base, n);
    for (int root = 1; root <= 3000; ++root) { // perfect squares and cubes
        arguments.emplace_back(double(root) * root, 0.5);
        arguments.emplace_back(double(root) * root * root, 1.0 / 3.0);
        arguments.emplace_back(double(root) * root, 1.5);
        arguments.emplace_back(double(root) * root, -0.5);
    }
    for (int k = -1074; k <= 1023; k += 7) // powers of two
        for (const double y : {0.5, 0.25, -1.0, 3.0, 0.125, -0.5})
            arguments.emplace_back(std::ldexp(1.0, k), y);
    arguments.emplace_back(0.5, 1074.0);
    arguments.emplace_back(2.0, -1074.0);
    arguments.emplace_back(2.0, -1075.0);
    arguments.emplace_back(2.0, 1023.0);
    arguments.emplace_back(2.0, 1024.0);
    expect_binary_matches(nearest_pow, mpfr_pow, arguments);
    EXPECT_EQ(nearest_pow(3.0, 2.0), 9.0);
    EXPECT_EQ(nearest_pow(16.0, 0.25), 2.0);
    EXPECT_EQ(nearest_pow(0.25, -1.5), 8.0);
}

TEST(NearestPow, HalfwayCases) {
    // x^2 with x of 27 significant bits ending in 1 needs 54 bits: exactly halfway between two
    // binary64 numbers. The square root of a halfway value is x again (exact).
    Arguments random(1408);
    Pairs arguments;
    for (int i = 0; i < 2000; ++i) {
        const double x =
            std::ldexp(static_cast<double>(
                           (1ULL << 26) | (random.any() > 0 ? 1 : 3) |
                           (static_cast<std::uint64_t>(random.between(0, 1) * (1 << 24)) << 2)),
                       -26 + (i % 40) - 20);
        arguments.emplace_back(x, 2.0);
        arguments.emplace_back(x, -2.0);
        arguments.emplace_back(x * x, 0.5);
    }
    // Through the logarithm: (m^2)^1.5 = m^3, (m^4)^0.75 = m^3 and (m^2)^2.5 = m^5 for odd m
    // whose power has 54 significant bits: halfway again, and their neighbours.
    for (double m = 208065.0; m < 262144.0; m += 2.0 * 97.0) { // m^3 in [2^53, 2^54)
        arguments.emplace_back(m * m, 1.5);
        arguments.emplace_back(m * m * m * m, 0.75);
        arguments.emplace_back(std::nextafter(m * m, 0.0), 1.5);
        arguments.emplace_back(std::nextafter(m * m, 1e300), 1.5);
    }
    for (double m = 1553.0; m < 1782.0; m += 2.0) // m^5 in [2^53, 2^54)
        arguments.emplace_back(m * m, 2.5);
    expect_binary_matches(nearest_pow, mpfr_pow, arguments);
    EXPECT_EQ(nearest_pow(208065.0 * 208065.0, 1.5), 9007351116674624.0); // halfway, to even
    // (2^26 + 1)^2 = 2^52 + 2^27 + 1 is exact; (2^27 - 1)^2 = 2^54 - 2^28 + 1 lies halfway
    // between two binary64 numbers 2 apart and rounds to the even one below, (2^27 - 3)^2 =
    // 2^54 - 3 * 2^28 + 9 likewise.
    EXPECT_EQ(nearest_pow(0x1p26 + 1.0, 2.0), 0x1p52 + 0x1p27 + 1.0);
    EXPECT_EQ(nearest_pow(0x1p27 - 1.0, 2.0), 0x1p54 - 0x1p28);
    EXPECT_EQ(nearest_pow(0x1p27 - 3.0, 2.0), 0x1p54 - 3.0 * 0x1p28 + 8.0);
}

TEST(NearestPow, SubnormalResultsAndOverflowEdges) {
    Arguments random(1409);
    Pairs arguments;
    for (int i = 0; i < 20000; ++i)
        arguments.emplace_back(random.between(0.1, 0.9), 0.0);
    for (auto& [x, y] : arguments)
        y = random.between(-1075.0, -1020.0) / std::log2(x);
    for (int i = 0; i < 5000; ++i) {
        const double x = random.between(1.1, 100.0);
        arguments.emplace_back(x, random.between(1023.0, 1024.5) / std::log2(x));
    }
    expect_binary_matches(nearest_pow, mpfr_pow, arguments);
}

TEST(NearestPow, SpecialValuesAsInC) {
    testing::expect_binary_specials_match(nearest_pow,
                                          [](double x, double y) { return std::pow(x, y); });
}

} // namespace
} // namespace tavrin
