/*
 * Holds the exponential to MPFR, first as a whole and then stage by stage. Some tests send
 * argument lists through nearest_exp and compare the results with mpfr_exp; others call the two
 * ways of the first step, the approximations, the fixed-point step and the table of powers
 * directly, so that a failure points at one stage. A stage that declines to answer is told apart
 * from one that answers wrongly. The error-bound tests share a pattern: the Oracle's number is
 * loaded with the argument, exponentiated, scaled by the exponent returned beside the
 * approximation, and then measured against. The fused way runs only after
 * fused_multiply_add_available has agreed.
 */
#include "binary64_math/exponential.h"

#include <gtest/gtest.h>

#include <cmath>

#include "binary64_math/exponential_first_step.h"
#include "binary64_math/exponential_fixed_point.h"
#include "binary64_math/exponential_ways.h"
#include "binary64_math/powers_of_two_table.h"
#include "tests/binary64_math/fixed_point_oracle.h"
#include "tests/binary64_math/hard_arguments/exp.h"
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
    // Goes past both ends of the finite, nonzero results, which lie between about -745.13 and
    // 709.78.
    for (int i = 0; i < 40000; ++i)
        arguments.push_back(random.between(-750.0, 715.0));
    // An even spread over [-750, 715] puts only about 2 in 1465 arguments inside [-1, 1], so small
    // magnitudes get a loop of their own, spread by exponent.
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(random.magnitude_between(-60, 3));
    expect_unary_matches(nearest_exp, mpfr_exp, arguments);
}

TEST(NearestExp, HardToRoundArguments) {
    expect_unary_matches(nearest_exp, mpfr_exp, testing::HARD_EXP_ARGUMENTS);
}

// Each way of the first step, whichever nearest_exp takes on this processor: MPFR's results on
// the hard arguments and on a sample of every range, none of them left to MPFR (which would show
// as NaN).
TEST(ExpWays, GiveMpfrResultsWithoutMpfr) {
    Arguments random(1419);
    std::vector<double> arguments = testing::HARD_EXP_ARGUMENTS;
    for (int i = 0; i < 10000; ++i) {
        // The ranges follow the kind of result: normal, subnormal down to zero (below about
        // -708.4), and the overflow threshold near 709.78, then small arguments and any double.
        for (const double x :
             {random.between(-708.0, 708.0), random.between(-746.0, -708.0),
              random.between(708.0, 710.0), random.magnitude_between(-60, 3), random.any()})
            arguments.push_back(x);
    }
    expect_unary_matches(exp_by_split_products, mpfr_exp, arguments);
#if TAVRIN_HAS_FUSED_PATH
    // The split way has been checked by now; a failure recorded there still fails the test, since
    // GoogleTest lets a failure outweigh a skip.
    if (!fused_multiply_add_available())
        GTEST_SKIP() << "this processor has no fused multiply-add";
    expect_unary_matches(exp_by_fused_multiply_add, mpfr_exp, arguments);
#endif
}

// The third step alone: it decides every hard argument, and whatever it decides is right, over
// the whole range of finite results, subnormal ones included.
TEST(FixedPointExp, DecidesTheHardArgumentsAndAgreesWithMpfr) {
    Arguments random(1417);
    std::vector<double> arguments;
    // Drops 2^-1074 and its negative from the list, while 2^-60 and its negative stay.
    for (const double x : testing::HARD_EXP_ARGUMENTS)
        if (std::fabs(x) >= 0x1p-60)
            arguments.push_back(x);
    // Marks where the hard arguments end: below this index an undecided result is a failure, from
    // it on the step may decline.
    const std::size_t hard = arguments.size();
    for (int i = 0; i < 6000; ++i)
        arguments.push_back(random.between(-745.2, 709.8));
    // Results below the normal range fill only some 37 of the 1455 units drawn from above, about
    // 150 of the 6000 arguments, hence these extra ones.
    for (int i = 0; i < 2000; ++i)
        arguments.push_back(random.between(-745.2, -708.0));
    for (int i = 0; i < 2000; ++i)
        arguments.push_back(random.magnitude_between(-60, 3));
    testing::Oracle oracle;
    int undecided = 0;
    int wrong = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double x = arguments[i];
        const std::optional<double> value = fixed_point_exp(x);
        if (!value) {
            // The index test comes first, so the counter rises for hard arguments alone. Only the
            // first ten are printed, but the count goes on and the check after the loop sees the
            // total.
            if (i < hard && ++undecided <= 10)
                ADD_FAILURE() << "undecided: " << testing::hex(x);
        } else if (!testing::same(*value, oracle(mpfr_exp, x)) && ++wrong <= 10) {
            ADD_FAILURE() << "argument " << testing::hex(x) << ": " << testing::hex(*value);
        }
    }
    EXPECT_EQ(undecided, 0);
    EXPECT_EQ(wrong, 0);
}

TEST(PowersOfTwoTable, HoldsTheNearestValuesOfMpfr) {
    mpfr_t v, rest;
    // 400 bits leave ample room below the 192 fraction bits compared later. The cast gives the
    // null that ends the variadic list the pointer type MPFR reads.
    mpfr_inits2(400, v, rest, static_cast<mpfr_ptr>(nullptr));
    for (std::size_t j = 0; j < POWERS_OF_TWO.size(); ++j) {
        mpfr_set_ui(v, static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_div_ui(v, v, POWER_OF_TWO_STEPS, MPFR_RNDN);
        mpfr_exp2(v, v, MPFR_RNDN);
        const DoubleDouble& value = POWERS_OF_TWO[j].value;
        EXPECT_EQ(value.hi, mpfr_get_d(v, MPFR_RNDN)) << j;
        // Exact at this precision, so lo is rounded only once, from the true remainder. For j = 0
        // the power is 1, which makes hi 1 and both lo and above_one 0.
        mpfr_sub_d(rest, v, value.hi, MPFR_RNDN);
        EXPECT_EQ(value.lo, mpfr_get_d(rest, MPFR_RNDN)) << j;
        // The fixed-point copy leaves out the leading 1 and is rounded down, unlike hi and lo,
        // which are rounded to nearest.
        mpfr_sub_ui(rest, v, 1, MPFR_RNDN);
        EXPECT_EQ(POWERS_OF_TWO[j].above_one.limbs, testing::fixed_floor_of(rest).limbs) << j;
    }
    mpfr_clears(v, rest, static_cast<mpfr_ptr>(nullptr));
}

// MPFR is for what even the third step cannot decide: never on the ranges the calculator meets,
// at the borders of overflow and underflow, or on random bit patterns.
TEST(FastExp, AnswersWithoutMpfrOnEveryArgumentClass) {
    Arguments random(1418);
    int undecided = 0;
    for (int i = 0; i < 20000; ++i) {
        // Adds one for each empty optional; whether the values are right is left to the other
        // tests.
        for (const double x : {random.between(-700.0, 700.0), random.between(709.0, 710.0),
                               random.between(-746.0, -708.0), random.any()})
            undecided += !fast_exp(x).has_value();
    }
    EXPECT_EQ(undecided, 0);
}

TEST(NearestExp, SubnormalResultsAndOverflowEdges) {
    Arguments random(1402);
    // Neighbouring doubles straddle the limits: e^-745.1332191019411 still rounds to 2^-1074,
    // while -745.1332191019412 falls below half of that and gives 0; 709.782712893384 is finite
    // and 709.7827128933841 overflows.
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
    // The lambda picks the double overload of std::exp, whose bare name would be ambiguous here.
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
        // Changes only the exponent, so it adds no rounding error, and results that would be
        // subnormal as doubles are still measured at full precision.
        mpfr_mul_2si(oracle.precise(), oracle.precise(), -e.exponent, MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(e.approximation.value));
    }
    // The limit is 2^-93; on failure the message gives the error as a power of two.
    EXPECT_LT(largest, 0x1p-8 * 0x1p-85) << std::log2(largest);
}

TEST(QuickExpApproximation, StaysWellInsideItsErrorBound) {
    Arguments random(1416);
    testing::Oracle oracle;
    double largest = 0.0;
    for (int i = 0; i < 20000; ++i) {
        // z.lo up to ulp(z.hi), as pow gives it.
        const double x = i % 2 ? random.between(-745.0, 709.0) : random.magnitude_between(-60, 3);
        // The periods 2 and 3 share no factor, so both kinds of x occur with and without a low
        // part.
        const double lo = i % 3 ? random.between(-1.0, 1.0) * std::fabs(x) * 0x1p-52 : 0.0;
        const ScaledApproximation e = quick_exp_approximation({x, lo});
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_add_d(oracle.precise(), oracle.precise(), lo, MPFR_RNDN);
        mpfr_exp(oracle.precise(), oracle.precise(), MPFR_RNDN);
        mpfr_mul_2si(oracle.precise(), oracle.precise(), -e.exponent, MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(e.approximation.value));
    }
    EXPECT_LT(largest, FIRST_STEP_ERROR) << std::log2(largest);
}

// Gives the split way the plain signature that largest_first_step_error_ratio takes as a pointer.
FirstStep split_first_step(DoubleDouble z) {
    return exp_first_step(DekkerProduct{}, z.hi, z.lo);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET FirstStep fused_first_step(DoubleDouble z) {
    return exp_first_step(FusedProduct{}, z.hi, z.lo);
}
#endif

// The largest error of a way of the first step relative to its bound, over arguments that put the
// reduced argument anywhere in its range, its edges +-ln2 / 256 included, with and without a low
// part, as far out as +-746 and down to 2^-60; with the premise of the rounding test, a tail below
// 2^-17.9 of the sum.
double largest_first_step_error_ratio(FirstStep (*first_step)(DoubleDouble)) {
    Arguments random(1420);
    testing::Oracle oracle;
    double largest = 0.0;
    for (int i = 0; i < 30000; ++i) {
        double x = random.between(-746.0, 746.0);
        // Rounds x to a whole number of table steps and moves half a step off, where the reduced
        // argument is largest. With x = 1 and i = 1, about 184.66 steps round to 185, and 185.5
        // steps give x near 1.0045.
        if (i % 3 == 1)
            x = (std::nearbyint(x * STEPS_OVER_LN2) + (i % 2 ? 0.5 : -0.5)) * LN2_OVER_STEPS_1;
        else if (i % 3 == 2)
            x = random.magnitude_between(-60, 3);
        const double lo = i % 4 ? 0.0 : random.between(-1.0, 1.0) * std::fabs(x) * 0x1p-52;
        const FirstStep first = first_step({x, lo});
        // There is no fabs on the right, so a first.value.hi that is zero or negative fails too.
        EXPECT_LT(std::fabs(first.value.lo), 0x1.12p-18 * first.value.hi) << testing::hex(x);
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_add_d(oracle.precise(), oracle.precise(), lo, MPFR_RNDN);
        mpfr_exp(oracle.precise(), oracle.precise(), MPFR_RNDN);
        mpfr_mul_2si(oracle.precise(), oracle.precise(), -first.exponent, MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(first.value) / FIRST_STEP_ERROR);
    }
    return largest;
}

TEST(ExpFirstStep, StaysInsideItsErrorBoundEitherWay) {
    // Both ways start from seed 1420 and so meet the same arguments. The ratio is multiplied by
    // the bound again only to print the error itself.
    const double split = largest_first_step_error_ratio(split_first_step);
    EXPECT_LT(split, 1.0) << std::log2(split * FIRST_STEP_ERROR);
#if TAVRIN_HAS_FUSED_PATH
    if (!fused_multiply_add_available())
        GTEST_SKIP() << "this processor has no fused multiply-add";
    const double fused = largest_first_step_error_ratio(fused_first_step);
    EXPECT_LT(fused, 1.0) << std::log2(fused * FIRST_STEP_ERROR);
#endif
}

} // namespace
} // namespace tavrin
