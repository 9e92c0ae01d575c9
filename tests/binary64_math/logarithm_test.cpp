#include "binary64_math/logarithm.h"

#include "binary64_math/exponential.h"

#include <gtest/gtest.h>

#include <cmath>

#include "binary64_math/logarithm_first_step.h"
#include "binary64_math/logarithm_fixed_point.h"
#include "binary64_math/logarithm_table.h"
#include "tests/binary64_math/fixed_point_oracle.h"
#include "tests/binary64_math/hard_arguments/log.h"
#include "tests/binary64_math/hard_arguments/log2.h"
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
    expect_unary_matches(nearest_log, mpfr_log, testing::HARD_LOG_ARGUMENTS);
    expect_unary_matches(nearest_log2, mpfr_log2, testing::HARD_LOG2_ARGUMENTS);
    // Each list with the other function too: beside 1, both are hard.
    expect_unary_matches(nearest_log, mpfr_log, testing::HARD_LOG2_ARGUMENTS);
    expect_unary_matches(nearest_log2, mpfr_log2, testing::HARD_LOG_ARGUMENTS);
}

// The third step alone: it decides every hard argument, and whatever it decides is right.
TEST(FixedPointLog, DecidesTheHardArgumentsAndAgreesWithMpfr) {
    std::vector<double> arguments = testing::HARD_LOG_ARGUMENTS;
    arguments.insert(arguments.end(), testing::HARD_LOG2_ARGUMENTS.begin(),
                     testing::HARD_LOG2_ARGUMENTS.end());
    const std::size_t hard = arguments.size();
    for (const double x : logarithm_arguments(1407))
        if (x > 0.0 && std::isfinite(x) && x != 1.0 && arguments.size() < hard + 20000)
            arguments.push_back(x);
    testing::Oracle oracle;
    int undecided = 0;
    int wrong = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double x = arguments[i];
        int exponent = 0;
        const bool power_of_two = std::frexp(x, &exponent) == 0.5;
        using Step = std::optional<double> (*)(double);
        for (const auto& [ours, reference] :
             {std::pair<Step, int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>{fixed_point_log,
                                                                          mpfr_log},
              std::pair<Step, int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>{fixed_point_log2,
                                                                          mpfr_log2}}) {
            if (power_of_two && ours == &fixed_point_log2)
                continue; // exact integers, answered before any step
            const std::optional<double> value = ours(x);
            if (!value) {
                if (i < hard && ++undecided <= 10)
                    ADD_FAILURE() << "undecided: " << testing::hex(x);
            } else if (!testing::same(*value, oracle(reference, x)) && ++wrong <= 10) {
                ADD_FAILURE() << "argument " << testing::hex(x) << ": " << testing::hex(*value);
            }
        }
    }
    EXPECT_EQ(undecided, 0);
    EXPECT_EQ(wrong, 0);
}

TEST(LogarithmTable, HoldsShortReductionsAndTheNearestValuesOfMpfr) {
    mpfr_t v, rest;
    mpfr_inits2(400, v, rest, static_cast<mpfr_ptr>(nullptr));
    for (std::size_t i = 0; i < LOGARITHM_REDUCTIONS.size(); ++i) {
        const LogarithmReduction& r = LOGARITHM_REDUCTIONS[i];
        // c has at most 20 significant bits, and is 1 around m = 1.
        EXPECT_EQ(std::ldexp(r.c, 19 - std::ilogb(r.c)),
                  std::floor(std::ldexp(r.c, 19 - std::ilogb(r.c))))
            << i;
        if (i == 0 || i + 1 == LOGARITHM_REDUCTIONS.size()) {
            EXPECT_EQ(r.c, 1.0);
        }
        mpfr_set_d(v, r.c, MPFR_RNDN);
        mpfr_log(v, v, MPFR_RNDN);
        mpfr_neg(v, v, MPFR_RNDN);
        EXPECT_EQ(r.minus_log.hi, mpfr_get_d(v, MPFR_RNDN)) << i;
        mpfr_sub_d(rest, v, r.minus_log.hi, MPFR_RNDN);
        EXPECT_EQ(r.minus_log.lo, mpfr_get_d(rest, MPFR_RNDN)) << i;
        EXPECT_EQ(r.minus_log_fixed.limbs, testing::fixed_floor_of(v).limbs) << i;
    }
    mpfr_clears(v, rest, static_cast<mpfr_ptr>(nullptr));
}

TEST(FirstLogApproximations, StayInsideTheirErrorBounds) {
    Arguments random(1408);
    testing::Oracle oracle;
    double largest_ratio = 0.0; // of the error to the bound
    const auto check = [&](double x) {
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_log(oracle.precise(), oracle.precise(), MPFR_RNDN);
        const Approximation a = first_log_approximation(x);
        largest_ratio =
            std::max(largest_ratio, oracle.relative_error_of(a.value) / a.relative_error);
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_log2(oracle.precise(), oracle.precise(), MPFR_RNDN);
        const Approximation b = first_log2_approximation(x);
        largest_ratio =
            std::max(largest_ratio, oracle.relative_error_of(b.value) / b.relative_error);
    };
    for (int i = 0; i < 40000; ++i) {
        const double x = std::fabs(i % 4 == 0   ? random.any()
                                   : i % 4 == 1 ? 1.0 + random.magnitude_between(-52, -6)
                                   : i % 4 == 2 ? random.between(0.6, 1.5)
                                                : random.between(0.0, 1000.0));
        if (!(x > 0.0 && std::isfinite(x)) || x == 1.0)
            continue;
        check(x);
    }
    // Next to 1, where the reduced argument's two parts nearly cancel or nearly double (the tail
    // about as large as the leading part), and the subnormal border.
    for (const double x : {1.0 - 0x1p-40, 1.0 - 0x1p-33 + 0x1p-53, 1.0 + 0x1p-31 - 0x1p-52,
                           1.0 + 0x1p-32 + 0x1p-52, 1.0 - 0x1p-53, 1.0 + 0x1p-52, 0x1p-1022,
                           0x1.fffffffffffffp-1023, 0x1p-1074, 0x1.6a09e667f3bcdp-1})
        check(x);
    EXPECT_LT(largest_ratio, 1.0) << largest_ratio;
}

// MPFR is for what even the third step cannot decide: never on the ranges the calculator meets,
// on subnormals, special values or random bit patterns.
TEST(FastLog, AnswersWithoutMpfrOnEveryArgumentClass) {
    Arguments random(1409);
    int undecided = 0;
    for (int i = 0; i < 20000; ++i) {
        for (const double x :
             {random.between(0.0, 1000.0), random.any(),
              std::fabs(random.magnitude_between(-1074, -1022)), -random.between(0.0, 1.0)})
            undecided += !fast_log(x).has_value() + !fast_log2(x).has_value();
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1.0})
        undecided += !fast_log(x).has_value() + !fast_log2(x).has_value();
    EXPECT_EQ(undecided, 0);
}

// No step before MPFR's own borrows MPFR's state: a caller's narrow exponent range, set before
// the first call of the process, changes no result, and the fast paths leave MPFR's flags alone.
TEST(FastLogAndExp, IgnoreTheCallersMpfrState) {
    const std::vector<double> arguments = logarithm_arguments(1410);
    std::vector<double> ln, log2, exp;
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-20);
    mpfr_set_emax(20);
    mpfr_clear_flags();
    for (const double x : arguments) {
        ln.push_back(fast_log(x).value_or(-1.0));
        log2.push_back(fast_log2(x).value_or(-1.0));
        exp.push_back(fast_exp(std::fmod(x, 700.0)).value_or(-1.0));
    }
    const unsigned flags = mpfr_flags_save();
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    EXPECT_EQ(flags, 0U);
    testing::Oracle oracle;
    int differences = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double x = arguments[i];
        differences += !testing::same(ln[i], oracle(mpfr_log, x)) +
                       !testing::same(log2[i], oracle(mpfr_log2, x)) +
                       !testing::same(exp[i], oracle(mpfr_exp, std::fmod(x, 700.0)));
    }
    EXPECT_EQ(differences, 0);
}

TEST(NearestLog, SpecialValuesAsInC) {
    testing::expect_unary_specials_match(nearest_log, [](double x) { return std::log(x); });
    EXPECT_TRUE(std::isnan(nearest_log(-1.0)));
    EXPECT_TRUE(std::isnan(nearest_log(-0x1p-1074)));
    // 1 goes through the first step, which must give +0 with no MPFR.
    EXPECT_TRUE(testing::same(nearest_log(1.0), 0.0));
    EXPECT_TRUE(testing::same(fast_log(1.0).value_or(-1.0), 0.0));
    EXPECT_TRUE(testing::same(nearest_log2(1.0), 0.0));
    EXPECT_TRUE(testing::same(fast_log2(1.0).value_or(-1.0), 0.0));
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
