#include "binary64_math/power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/dyadic_power.h"
#include "binary64_math/power_approximation.h"
#include "binary64_math/power_constants.h"
#include "binary64_math/power_exponential_table.h"
#include "binary64_math/power_third_step.h"
#include "binary64_math/power_ways.h"
#include "tests/binary64_math/hard_arguments/pow.h"
#include "tests/binary64_math/mpfr_oracle.h"
#include "tests/binary64_math/ways_here.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_binary_matches;
using Pairs = std::vector<std::pair<double, double>>;

// Both ways of computing the power that this processor runs, whichever it would choose.
using NamedWay = testing::NamedWay<PowerWay>;

std::vector<NamedWay> ways_here() {
    return testing::ways_here(SPLIT_POWER, FUSED_WAY_IF_COMPILED(FUSED_POWER));
}

// Each way against MPFR, and its fast_pow giving the same result wherever it answers.
void expect_both_ways_match(const Pairs& arguments) {
    for (const NamedWay& way : ways_here()) {
        SCOPED_TRACE(way.name);
        expect_binary_matches(way.way->nearest_pow, mpfr_pow, arguments);
        int differences = 0;
        for (const auto& [x, y] : arguments) {
            const std::optional<double> fast = way.way->fast_pow(x, y);
            differences += fast && !testing::same(*fast, way.way->nearest_pow(x, y));
        }
        EXPECT_EQ(differences, 0);
    }
}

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
    for (int i = 0; i < 25000; ++i) // the typical range, where the first step decides nearly all
        arguments.emplace_back(random.between(0.0, 100.0), random.between(-50.0, 50.0));
    expect_both_ways_match(arguments);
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

    // Integral powers of powers of two, exact from their bits where normal, and beside that
    // range (subnormal, overflowing, |y| from 2^11, non-integral y) by the other steps.
    Pairs powers_of_two;
    for (int k = -1074; k <= 1023; k += 3)
        for (const double y : {-4.0, 3.0, -1.0, 7.0, -1000.0, 2047.0, 2048.0, -2049.0, 1.5, 1e6})
            powers_of_two.emplace_back(std::ldexp(1.0, k), y);
    for (const double y : {-1022.0, -1023.0, 1023.0, 1024.0, 0x1p52, -0x1p52 - 2.0})
        powers_of_two.emplace_back(2.0, y);
    expect_both_ways_match(powers_of_two);
    EXPECT_EQ(nearest_pow(2.0, -4.0), 0.0625);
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
    // Either side of the common path's end, |y ln x| = 708 (below, results turn subnormal near
    // y ln x = -708.4).
    for (int i = 0; i < 5000; ++i) {
        const double x = random.between(1.1, 100.0);
        arguments.emplace_back(x, random.between(707.0, 709.5) / std::log(x) *
                                      (i % 2 == 0 ? 1.0 : -1.0));
    }
    expect_both_ways_match(arguments);
}

TEST(NearestPow, ExponentsFarBeyondOverflowAndUnderflow) {
    // y ln x far outside [-746, 710] but |y| below the huge-exponent shortcut: the quick step's
    // reduction must not convert y ln x * 128 / ln2 to an integer (a sanitizer build traps on an
    // out-of-range conversion).
    expect_binary_matches(nearest_pow, mpfr_pow,
                          {{10.0, 1e18},
                           {10.0, -1e18},
                           {0x1p-1000, 1e15},
                           {0x1p-1000, -1e15},
                           {1.5, 0x1.fffffffffffffp+62},
                           {0.75, -0x1p+40},
                           {0x1.fffffffffffffp+1023, 3e9}});
}

TEST(NearestPow, SpecialValuesAsInC) {
    testing::expect_binary_specials_match(nearest_pow,
                                          [](double x, double y) { return std::pow(x, y); });
    // Without MPFR: fast_pow gives every one of them.
    testing::expect_binary_specials_match(
        [](double x, double y) { return fast_pow(x, y).value_or(-1.25); },
        [](double x, double y) { return std::pow(x, y); });
}

TEST(NearestPow, HardToRoundArguments) {
    expect_binary_matches(nearest_pow, mpfr_pow, testing::HARD_POW_ARGUMENTS);
    expect_both_ways_match(testing::HARD_POW_ARGUMENTS);
}

TEST(NearestPow, HugeExponentsAnsweredWithoutMpfr) {
    // From |y| = 2^64 on every result is an overflow or below 2^-1075, even next to x = 1; just
    // below, next to 1, it is still finite: (1 + 2^-52)^(2^60) = e^256.
    Pairs arguments;
    for (const double x : {1.0 + 0x1p-52, 1.0 - 0x1p-53, 0.5, 3.0, 0x1p-1074,
                           0x1.fffffffffffffp+1023, -(1.0 + 0x1p-52), -3.0})
        for (const double y : {0x1p64, -0x1p64, 0x1p900, -0x1p1000, 0x1.fffffffffffffp+1023, 0x1p60,
                               -0x1p60, 0x1.fffffffffffffp+63, 0x1p61 + 0x1p9})
            arguments.emplace_back(x, y);
    for (const auto& [x, y] : arguments)
        EXPECT_TRUE(fast_pow(x, y).has_value()) << testing::hex(x) << ", " << testing::hex(y);
    expect_binary_matches(nearest_pow, mpfr_pow, arguments);
    EXPECT_GT(nearest_pow(1.0 + 0x1p-52, 0x1p60), 1e111); // about e^256
}

TEST(NearestPow, SubnormalMidpointsRoundToEven) {
    // (m * 2^-215)^5 = m^5 * 2^-1075 and (m^2 * 2^-430)^2.5 likewise: for an odd m, exactly
    // halfway between two subnormals (or between 0 and 2^-1074 for m = 1).
    Pairs arguments;
    for (double m = 1.0; m < 1500.0; m += 2.0) {
        arguments.emplace_back(std::ldexp(m, -215), 5.0);
        arguments.emplace_back(std::ldexp(m * m, -430), 2.5);
    }
    for (const auto& [x, y] : arguments)
        EXPECT_TRUE(fast_pow(x, y).has_value()) << testing::hex(x) << ", " << testing::hex(y);
    expect_binary_matches(nearest_pow, mpfr_pow, arguments);
    EXPECT_EQ(nearest_pow(0x1p-215, 5.0), 0.0);                    // 2^-1075, to even
    EXPECT_EQ(nearest_pow(3.0 * 0x1p-215, 5.0), 122 * 0x1p-1074);  // 121.5 * 2^-1074
    EXPECT_EQ(nearest_pow(5.0 * 0x1p-215, 5.0), 1562 * 0x1p-1074); // 1562.5 * 2^-1074
}

TEST(DyadicPower, DecidesDyadicPowersAndRefusesTheRest) {
    // x^y for the exact cases, from their integers; empty where x^y is irrational or not dyadic.
    struct Case {
        double x, y;
        std::optional<double> expected;
    };
    const std::vector<Case> cases = {
        {9.0, 0.5, 3.0},
        {0x1p-1074, 0.5, 0x1p-537},
        {0x1p-1074, 0.125, std::nullopt}, // 2^-134.25
        {0x1p-1024, 0x1p-10, 0.5},
        {81.0, 0.25, 3.0},
        {81.0, -0.25, std::nullopt}, // 1/3
        {0.25, -1.5, 8.0},
        {3.0, 33.0, 5559060566555523.0},
        {3.0, 34.0, 16677181699666568.0}, // 3^34 = ...569, halfway: to even
        {3.0, 41.0, std::nullopt},        // 3^41 > 2^64
        {2.0, 1024.0, std::numeric_limits<double>::infinity()},
        {2.0, -1075.0, 0.0},
        {0.5, 0x1p13, 0.0},
        {2.0, 0.5, std::nullopt},
        {6.0, 1.5, std::nullopt},
        {0x1.8p1, 0x1p-3, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> actual = dyadic_power(c.x, c.y);
        EXPECT_EQ(actual.has_value(), c.expected.has_value())
            << testing::hex(c.x) << ", " << testing::hex(c.y);
        if (actual && c.expected) {
            EXPECT_TRUE(testing::same(*actual, *c.expected))
                << testing::hex(c.x) << ", " << testing::hex(c.y) << ": " << testing::hex(*actual);
        }
    }
}

// The tables, held as literals, against MPFR at 300 bits.
TEST(PowerTables, HoldTheirValues) {
    mpfr_t exact, sum;
    mpfr_inits2(300, exact, sum, static_cast<mpfr_ptr>(nullptr));
    const auto relative_difference = [&](double hi, double mid, double lo) {
        mpfr_set_d(sum, hi, MPFR_RNDN);
        mpfr_add_d(sum, sum, mid, MPFR_RNDN);
        mpfr_add_d(sum, sum, lo, MPFR_RNDN);
        mpfr_sub(sum, sum, exact, MPFR_RNDN);
        if (mpfr_zero_p(exact))
            return std::fabs(mpfr_get_d(sum, MPFR_RNDN));
        mpfr_div(sum, sum, exact, MPFR_RNDN);
        return std::fabs(mpfr_get_d(sum, MPFR_RNDN));
    };
    for (int i = 0; i < POWER_LOG_INTERVALS; ++i) {
        const PowerLogInterval& interval = POWER_LOG_TABLE[static_cast<std::size_t>(i)];
        mpfr_set_d(exact, interval.c, MPFR_RNDN);
        mpfr_log(exact, exact, MPFR_RNDN);
        mpfr_neg(exact, exact, MPFR_RNDN);
        EXPECT_LT(relative_difference(interval.minus_log_hi, interval.minus_log_mid,
                                      interval.minus_log_lo),
                  0x1p-140)
            << i;
        EXPECT_EQ(std::fmod(interval.minus_log_hi, 0x1p-42), 0.0) << i;
        // c has 12 significant bits, and |m c - 1| <= 2^-8 over the interval.
        EXPECT_EQ(std::fmod(std::ldexp(interval.c, 12), 1.0), 0.0) << i;
        double low = 1.0 + i / 256.0;
        double high = 1.0 + (i + 1) / 256.0;
        if (i >= POWER_LOG_FIRST_HALVED) {
            low /= 2.0;
            high /= 2.0;
        }
        EXPECT_LE(std::fabs(low * interval.c - 1.0), 0x1p-8) << i;
        EXPECT_LE(std::fabs(high * interval.c - 1.0), 0x1p-8) << i;
    }
    for (int j = 0; j < POWER_EXP_STEPS; ++j) {
        const PowerOfTwoFraction& power = POWER_EXP_TABLE[static_cast<std::size_t>(j)];
        mpfr_set_d(exact, j / 128.0, MPFR_RNDN);
        mpfr_exp2(exact, exact, MPFR_RNDN);
        EXPECT_LT(relative_difference(power.hi, power.mid, power.lo), 0x1p-150) << j;
    }
    mpfr_clears(exact, sum, static_cast<mpfr_ptr>(nullptr));
}

// The constants of the steps against MPFR at 300 bits: their stated accuracy, and the significant
// bits that keep their products exact.
TEST(PowerConstants, HoldTheirValues) {
    using namespace power_constants;
    mpfr_t exact, sum;
    mpfr_inits2(300, exact, sum, static_cast<mpfr_ptr>(nullptr));
    const auto relative_difference = [&](std::initializer_list<double> parts) {
        mpfr_set_zero(sum, 1);
        for (const double part : parts)
            mpfr_add_d(sum, sum, part, MPFR_RNDN);
        mpfr_sub(sum, sum, exact, MPFR_RNDN);
        mpfr_div(sum, sum, exact, MPFR_RNDN);
        return std::fabs(mpfr_get_d(sum, MPFR_RNDN));
    };
    const auto significant_bits = [](double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v) & 0x000fffffffffffffULL;
        return bits == 0 ? 1 : 53 - std::countr_zero(bits);
    };
    mpfr_const_log2(exact, MPFR_RNDN);
    EXPECT_LT(relative_difference({LN2_HI, LN2_MID, LN2_LO}), 0x1p-155);
    EXPECT_LE(significant_bits(LN2_HI), 42);
    mpfr_div_2si(exact, exact, 7, MPFR_RNDN);
    EXPECT_LT(relative_difference({LN2_OVER_STEPS_HI, LN2_OVER_STEPS_MID, LN2_OVER_STEPS_LO}),
              0x1p-128);
    EXPECT_LT(relative_difference(
                  {LN2_OVER_STEPS_HI, LN2_OVER_STEPS_MID, LN2_OVER_STEPS_LO, LN2_OVER_STEPS_TAIL}),
              0x1p-181);
    EXPECT_LE(significant_bits(LN2_OVER_STEPS_HI), 35);
    EXPECT_LE(significant_bits(LN2_OVER_STEPS_MID), 35);
    for (int k = 0; k <= 12; ++k) { // (-1)^k / (k + 3)
        mpfr_set_si(exact, k % 2 == 0 ? 1 : -1, MPFR_RNDN);
        mpfr_div_si(exact, exact, k + 3, MPFR_RNDN);
        if (k < 7)
            EXPECT_LT(relative_difference({LOG_COEFFICIENTS[k].hi, LOG_COEFFICIENTS[k].lo}),
                      0x1p-106)
                << k;
        else
            EXPECT_LT(relative_difference({LOG_TAIL_COEFFICIENTS[k - 7]}), 0x1p-52) << k;
    }
    for (int k = 0; k <= 9; ++k) { // 1 / (k + 2)!
        mpfr_set_ui(exact, 1, MPFR_RNDN);
        for (int i = 2; i <= k + 2; ++i)
            mpfr_div_ui(exact, exact, static_cast<unsigned long>(i), MPFR_RNDN);
        if (k < 5)
            EXPECT_LT(relative_difference({EXP_COEFFICIENTS[k].hi, EXP_COEFFICIENTS[k].lo}),
                      0x1p-106)
                << k;
        else
            EXPECT_LT(relative_difference({EXP_TAIL_COEFFICIENTS[k - 5]}), 0x1p-52) << k;
    }
    mpfr_clears(exact, sum, static_cast<mpfr_ptr>(nullptr));
}

// The largest ratio of the first step's actual errors to their stated bounds, each way: y ln x
// against its dynamic bound, e^z against FIRST_STEP_ERROR plus that bound (what the rounding test
// assumes), over arguments of every class (x next to 1 and far from it, subnormal, y small and
// large, results near the borders).
TEST(PowerFirstStep, StaysWithinItsBoundsEachWay) {
    mpfr_t exact, x_value, y_value, approximation;
    mpfr_inits2(400, exact, x_value, y_value, approximation, static_cast<mpfr_ptr>(nullptr));
    for (const NamedWay& way : ways_here()) {
        SCOPED_TRACE(way.name);
        Arguments random(1410);
        double largest_log_ratio = 0.0;
        double largest_exp_ratio = 0.0;
        for (int i = 0; i < 60000; ++i) {
            double x = 0.0;
            double y = 0.0;
            switch (i % 4) {
            case 0:
                x = random.between(0.0, 100.0);
                y = random.between(-50.0, 50.0);
                break;
            case 1: // next to 1, where ln x is its own reduced argument
                x = 1.0 + random.magnitude_between(-53, -7);
                y = random.between(-1.0, 1.0) * 0x1p40;
                break;
            case 2:
                x = std::fabs(random.magnitude_between(-1074, 1024));
                y = random.between(-1.0, 1.0);
                break;
            default: // near the borders
                x = random.between(1.001, 4.0);
                y = random.between(-745.0, 709.0) / std::log(x);
                break;
            }
            if (x == 1.0 || !(x > 0.0))
                continue;
            const PowerFirstStep first = way.way->first_step(x, y);
            const DoubleDouble z = first.exponent.z;
            if (std::fabs(z.hi) < 0x1p-56 || std::fabs(z.hi) > 745.0)
                continue;
            EXPECT_LE(std::fabs(z.lo), std::fabs(z.hi) * 0x1p-53);
            // z against y ln x.
            mpfr_set_d(x_value, x, MPFR_RNDN);
            mpfr_set_d(y_value, y, MPFR_RNDN);
            mpfr_log(exact, x_value, MPFR_RNDN);
            mpfr_mul(exact, exact, y_value, MPFR_RNDN);
            mpfr_set_d(approximation, z.hi, MPFR_RNDN);
            mpfr_add_d(approximation, approximation, z.lo, MPFR_RNDN);
            mpfr_sub(approximation, approximation, exact, MPFR_RNDN);
            largest_log_ratio =
                std::max(largest_log_ratio,
                         std::fabs(mpfr_get_d(approximation, MPFR_RNDN)) / first.exponent.error);

            // e^z's sum against e^(y ln x) / 2^exponent, relative to the sum.
            const DoubleDouble value = first.exp.value;
            EXPECT_TRUE(value.hi >= 0.997 && value.hi < 1.998);
            mpfr_exp(exact, exact, MPFR_RNDN);
            mpfr_mul_2si(exact, exact, -first.exp.exponent, MPFR_RNDN);
            mpfr_set_d(approximation, value.hi, MPFR_RNDN);
            mpfr_add_d(approximation, approximation, value.lo, MPFR_RNDN);
            mpfr_sub(exact, exact, approximation, MPFR_RNDN);
            mpfr_div(exact, exact, approximation, MPFR_RNDN);
            largest_exp_ratio =
                std::max(largest_exp_ratio, std::fabs(mpfr_get_d(exact, MPFR_RNDN)) /
                                                (FIRST_STEP_ERROR + first.exponent.error));
        }
        EXPECT_LT(largest_log_ratio, 1.0);
        EXPECT_LT(largest_exp_ratio, 1.0);
        std::printf("%s: largest error / bound: y ln x %.3g, e^(y ln x) %.3g\n", way.name,
                    largest_log_ratio, largest_exp_ratio);
    }
    mpfr_clears(exact, x_value, y_value, approximation, static_cast<mpfr_ptr>(nullptr));
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// The third step's logarithm against its bound of 2^-115, its exponential against 2^-119, over
// x next to 1 and far from it, subnormals included, and z over the whole range.
TEST(PowerThirdStep, StaysWithinItsBounds) {
    testing::Arguments random(1411);
    mpfr_t exact, approximation;
    mpfr_inits2(500, exact, approximation, static_cast<mpfr_ptr>(nullptr));
    const auto set_triple = [&](const TripleDouble& v) {
        mpfr_set_d(approximation, v.hi, MPFR_RNDN);
        mpfr_add_d(approximation, approximation, v.mid, MPFR_RNDN);
        mpfr_add_d(approximation, approximation, v.lo, MPFR_RNDN);
    };
    const auto relative_error = [&] {
        mpfr_sub(approximation, approximation, exact, MPFR_RNDN);
        mpfr_div(approximation, approximation, exact, MPFR_RNDN);
        return std::fabs(mpfr_get_d(approximation, MPFR_RNDN));
    };
    double largest_log = 0.0;
    double largest_exp = 0.0;
    for (int i = 0; i < 20000; ++i) {
        double x = i % 2 == 0 ? std::fabs(random.magnitude_between(-1074, 1024))
                              : 1.0 + random.magnitude_between(-53, -6);
        if (x == 1.0 || !(x > 0.0))
            continue;
        mpfr_set_d(exact, x, MPFR_RNDN);
        mpfr_log(exact, exact, MPFR_RNDN);
        set_triple(accurate_power_log(x));
        largest_log = std::max(largest_log, relative_error() / 0x1p-115);

        const TripleDouble z =
            renormalised({random.between(-745.0, 709.0), random.between(-1.0, 1.0) * 0x1p-52,
                          random.between(-1.0, 1.0) * 0x1p-105});
        const ScaledTriple e = accurate_power_exp(z);
        EXPECT_TRUE(e.value.hi >= 0.997 && e.value.hi < 1.998);
        set_triple(z);
        mpfr_exp(exact, approximation, MPFR_RNDN);
        mpfr_mul_2si(exact, exact, -e.exponent, MPFR_RNDN);
        set_triple(e.value);
        largest_exp = std::max(largest_exp, relative_error() / 0x1p-119);
    }
    mpfr_clears(exact, approximation, static_cast<mpfr_ptr>(nullptr));
    EXPECT_LT(largest_log, 1.0);
    EXPECT_LT(largest_exp, 1.0);
    std::printf("largest error / bound: ln x %.3g, e^z %.3g\n", largest_log, largest_exp);
}

TEST(PowerThirdStep, DecidesTheHardArguments) {
    // Each within 2^-26 ulp of a midpoint or nearer, beyond the double-double steps.
    for (const auto& [x, y] : testing::HARD_POW_ARGUMENTS)
        EXPECT_TRUE(fast_pow(x, y).has_value()) << testing::hex(x) << ", " << testing::hex(y);
}

} // namespace
} // namespace tavrin
