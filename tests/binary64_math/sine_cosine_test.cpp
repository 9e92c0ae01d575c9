#include "binary64_math/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "binary64_math/precise_sine_cosine.h"
#include "binary64_math/sine_cosine_first_step.h"
#include "binary64_math/sine_cosine_ways.h"
#include "binary64_math/tabled_angles.h"
#include "tests/binary64_math/hard_arguments/cos.h"
#include "tests/binary64_math/hard_arguments/sin.h"
#include "tests/binary64_math/mpfr_oracle.h"
#include "tests/binary64_math/ways_here.h"
#include "tests/binary64_math/wide_real_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_unary_matches;
using testing::HARD_COS_ARGUMENTS;
using testing::HARD_SIN_ARGUMENTS;

std::vector<double> trigonometric_arguments(std::uint64_t seed) {
    Arguments random(seed);
    std::vector<double> arguments;
    for (int i = 0; i < 30000; ++i)
        arguments.push_back(random.any());
    for (int i = 0; i < 30000; ++i)
        arguments.push_back(random.between(-10.0, 10.0));
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(random.magnitude_between(-30, 20));
    for (int i = 0; i < 10000; ++i)
        arguments.push_back(random.magnitude_between(19, 1024));
    // Near multiples of pi/2, where the reduced argument is small: k * pi/2 rounded, and its
    // neighbours.
    for (int i = 0; i < 20000; ++i) {
        const double k = std::floor(random.between(-400000.0, 400000.0));
        const double x = k * 1.5707963267948966;
        arguments.push_back(std::nextafter(x, x + (i % 3 - 1)));
    }
    return arguments;
}

TEST(NearestSin, RandomArgumentsOverTheWholeRange) {
    std::vector<double> arguments = trigonometric_arguments(1410);
    expect_unary_matches(nearest_sin, mpfr_sin, arguments);
}

TEST(NearestCos, RandomArgumentsOverTheWholeRange) {
    std::vector<double> arguments = trigonometric_arguments(1411);
    expect_unary_matches(nearest_cos, mpfr_cos, arguments);
}

TEST(NearestSinCos, BothAtOnceAsEachAlone) {
    std::vector<double> arguments = trigonometric_arguments(1415);
    arguments.resize(20000);
    arguments.insert(arguments.end(), HARD_SIN_ARGUMENTS.begin(), HARD_SIN_ARGUMENTS.end());
    arguments.insert(arguments.end(), HARD_COS_ARGUMENTS.begin(), HARD_COS_ARGUMENTS.end());
    expect_unary_matches([](double x) { return nearest_sin_cos(x).sine; }, mpfr_sin, arguments);
    expect_unary_matches([](double x) { return nearest_sin_cos(x).cosine; }, mpfr_cos, arguments);
}

TEST(NearestSin, HardToRoundArguments) {
    expect_unary_matches(nearest_sin, mpfr_sin, HARD_SIN_ARGUMENTS);
}

TEST(NearestCos, HardToRoundArguments) {
    expect_unary_matches(nearest_cos, mpfr_cos, HARD_COS_ARGUMENTS);
}

TEST(NearestSinCos, SpecialValuesAsInC) {
    testing::expect_unary_specials_match(nearest_sin, [](double x) { return std::sin(x); });
    testing::expect_unary_specials_match(nearest_cos, [](double x) { return std::cos(x); });
}

// Both ways of the first step that this processor runs, whichever it would choose.
using NamedWay = testing::NamedWay<SineCosineWay>;

std::vector<NamedWay> ways_here() {
    return testing::ways_here(SEPARATE_SINE_COSINE, FUSED_WAY_IF_COMPILED(FUSED_SINE_COSINE));
}

// The fast paths of each way decide every argument of the random sets (no MPFR call: only
// arguments within 2^-128 ulp of a midpoint would need one), special values included, and the
// hard ones too, each result the correctly rounded one.
constexpr double UNDECIDED = -7.0; // no sine or cosine
TEST(FastSinCos, DecidesEveryArgumentButTheHardestAlikeEitherWay) {
    std::vector<double> arguments = trigonometric_arguments(1416);
    for (const double x :
         {0.0, -0.0, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
          0x1p19, -0x1p19, 0x1.fffffffffffffp18, 0x1.fffffffffffffp+1023, -0x1p-1074})
        arguments.push_back(x);
    std::vector<double> sines = arguments;
    sines.insert(sines.end(), HARD_SIN_ARGUMENTS.begin(), HARD_SIN_ARGUMENTS.end());
    std::vector<double> cosines = arguments;
    cosines.insert(cosines.end(), HARD_COS_ARGUMENTS.begin(), HARD_COS_ARGUMENTS.end());
    for (const NamedWay& named : ways_here()) {
        SCOPED_TRACE(named.name);
        const SineCosineWay& way = *named.way;
        expect_unary_matches([&](double x) { return way.fast_sin(x).value_or(UNDECIDED); },
                             mpfr_sin, sines);
        expect_unary_matches([&](double x) { return way.fast_cos(x).value_or(UNDECIDED); },
                             mpfr_cos, cosines);
        const auto both = [&](double x) {
            return way.fast_sin_cos(x).value_or(SineAndCosine{UNDECIDED, UNDECIDED});
        };
        expect_unary_matches([&](double x) { return both(x).sine; }, mpfr_sin, sines);
        expect_unary_matches([&](double x) { return both(x).cosine; }, mpfr_cos, cosines);
    }
    // The public functions, whichever way they take here.
    expect_unary_matches([](double x) { return fast_sin(x).value_or(UNDECIDED); }, mpfr_sin, sines);
    expect_unary_matches([](double x) { return fast_cos(x).value_or(UNDECIDED); }, mpfr_cos,
                         cosines);
}

TEST(SinCosTables, AreTheNearestDoubleDoubles) {
    const auto check = [](const DoubleDouble& tabled, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
                          mpfr_srcptr angle, int i) {
        testing::Number value(300), rest(300);
        f(value.get(), angle, MPFR_RNDN);
        // Exactly 0 where the value is (sin pi, cos pi/2), where MPFR's pi leaves a trace.
        if (mpfr_get_exp(value.get()) < -200)
            mpfr_set_ui(value.get(), 0, MPFR_RNDN);
        EXPECT_EQ(tabled.hi, mpfr_get_d(value.get(), MPFR_RNDN)) << i;
        mpfr_sub_d(rest.get(), value.get(), tabled.hi, MPFR_RNDN);
        const double lo = mpfr_get_d(rest.get(), MPFR_RNDN);
        EXPECT_EQ(tabled.lo, lo) << i;
    };
    testing::Number angle(300);
    for (int j = 0; j < static_cast<int>(TABLED_ANGLES.size()); ++j) {
        mpfr_set_si(angle.get(), j, MPFR_RNDN);
        mpfr_div_ui(angle.get(), angle.get(), TABLE_STEPS, MPFR_RNDN);
        check(TABLED_ANGLES[static_cast<std::size_t>(j)].sine, mpfr_sin, angle.get(), j);
        check(TABLED_ANGLES[static_cast<std::size_t>(j)].cosine, mpfr_cos, angle.get(), j);
    }
    mpfr_const_pi(angle.get(), MPFR_RNDN);
    mpfr_div_ui(angle.get(), angle.get(), TURN_STEPS / 2, MPFR_RNDN);
    check(PI_OVER_128, mpfr_set, angle.get(), -1);
    for (int i = 0; i < TURN_STEPS; ++i) {
        mpfr_const_pi(angle.get(), MPFR_RNDN);
        mpfr_mul_si(angle.get(), angle.get(), i, MPFR_RNDN);
        mpfr_div_ui(angle.get(), angle.get(), TURN_STEPS / 2, MPFR_RNDN);
        check(TURN_ANGLES[static_cast<std::size_t>(i)].sine, mpfr_sin, angle.get(), i);
        check(TURN_ANGLES[static_cast<std::size_t>(i)].cosine, mpfr_cos, angle.get(), i);
    }
}

// The largest ratio of the error of an approximation to its bound, over arguments of every size,
// next to multiples of pi/2 and the hard ones.
double largest_error_ratio(SineCosine (*approximation)(double)) {
    Arguments random(1412);
    testing::Oracle oracle;
    double largest = 0.0;
    std::vector<double> arguments = HARD_SIN_ARGUMENTS;
    arguments.insert(arguments.end(), HARD_COS_ARGUMENTS.begin(), HARD_COS_ARGUMENTS.end());
    for (int i = 0; i < 20000; ++i) {
        double x = i % 2 ? random.between(-2000.0, 2000.0) : random.magnitude_between(-27, 19);
        if (i % 5 == 0)
            x = std::nextafter(std::floor(x) * 1.5707963267948966, 0.0);
        if (i % 7 == 0)
            x = random.magnitude_between(19, 1024);
        arguments.push_back(x);
    }
    for (const double x : arguments) {
        if (std::fabs(x) < 0x1p-27)
            continue;
        const SineCosine result = approximation(x);
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_sin(oracle.precise(), oracle.precise(), MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(result.sine.value) /
                                        result.sine.relative_error);
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_cos(oracle.precise(), oracle.precise(), MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(result.cosine.value) /
                                        result.cosine.relative_error);
    }
    return largest;
}

TEST(SinCosApproximation, StaysWellInsideItsErrorBound) {
    const double accurate = largest_error_ratio(sin_cos_approximation);
    EXPECT_LT(accurate, 0x1p-8) << std::log2(accurate);
    for (const NamedWay& way : ways_here()) {
        const double quick = largest_error_ratio(way.way->quick_sin_cos_approximation);
        EXPECT_LT(quick, 0x1p-2) << way.name << " " << std::log2(quick);
    }
}

// The first step's bound holds relative to the result however small it is: beside a multiple of
// pi/2 (where one of the two is about the reduced argument, down to 2^-60.5 below 2^19) it stays
// near 2^-61, as elsewhere, so that this step decides those results too, in either way, below
// 2^19 and above (beside the steps of pi/128 there, where reduce_to_steps may refuse x and the
// exact reduction serves). The errors against MPFR on these arguments are within the bounds
// (largest_error_ratio above, from the hard lists).
TEST(QuickSinCosApproximation, BesideAQuarterTurnTheBoundIsRelativeToTheResult) {
    std::vector<double> arguments = HARD_SIN_ARGUMENTS;
    arguments.insert(arguments.end(), HARD_COS_ARGUMENTS.begin(), HARD_COS_ARGUMENTS.end());
    Arguments random(1418);
    for (int i = 0; i < 2000; ++i) {
        const double x = std::floor(random.between(-300000.0, 300000.0)) * 1.5707963267948966;
        arguments.push_back(std::nextafter(x, x + (i % 3 - 1)));
        const double k = 64.0 * std::floor(random.between(0x1p19, 0x1p21));
        arguments.push_back(testing::nearest_to_multiple_of_pi(k, 128));
    }
    for (const NamedWay& way : ways_here()) {
        int small_results = 0;
        int large_small_results = 0;
        for (const double x : arguments) {
            if (!(std::fabs(x) >= 0x1p-27))
                continue;
            const SineCosine quick = way.way->quick_sin_cos_approximation(x);
            EXPECT_LT(quick.sine.relative_error, 0x1p-60) << way.name << " " << testing::hex(x);
            EXPECT_LT(quick.cosine.relative_error, 0x1p-60) << way.name << " " << testing::hex(x);
            if (std::fabs(quick.sine.value.hi) < 0x1p-30 ||
                std::fabs(quick.cosine.value.hi) < 0x1p-30)
                ++(std::fabs(x) < 0x1p19 ? small_results : large_small_results);
        }
        EXPECT_GT(small_results, 1000); // the arguments reach the smallest results
        EXPECT_GT(large_small_results, 100);
    }
}

// The precise step's rounding test around a midpoint m + 1/2 (in units of the last kept bit):
// undecided within 2^12 units of the significand's last bit, rounded to the nearer side beyond.
TEST(PreciseTrigonometric, RoundsOnlyBeyondItsBoundFromAMidpoint) {
    const std::uint64_t m = (std::uint64_t{1} << 53) - 1; // rounding up carries into 2^53
    const auto at = [m](bool above, std::uint64_t distance, bool negative) {
        // m * 2^139 + 2^138 -+ distance, as three words, for an exponent of -1.
        WideReal value{negative, {0, 0, (m << 11) | (std::uint64_t{1} << 10)}, -1};
        if (above) {
            value.significand[0] = distance;
        } else {
            value.significand = subtract(value.significand, WideInteger<3>{distance, 0, 0});
        }
        return value;
    };
    const double below = std::ldexp(static_cast<double>(m), -53); // m * 2^(-1 - 52)
    for (const bool negative : {false, true}) {
        const double sign = negative ? -1.0 : 1.0;
        for (const std::uint64_t near :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 12}) {
            EXPECT_FALSE(nearest_within_precise_bound(at(true, near, negative)).has_value());
            EXPECT_FALSE(nearest_within_precise_bound(at(false, near, negative)).has_value());
        }
        const std::uint64_t far = (std::uint64_t{1} << 12) + 1;
        EXPECT_EQ(nearest_within_precise_bound(at(true, far, negative)), sign * 1.0);
        EXPECT_EQ(nearest_within_precise_bound(at(false, far, negative)), sign * below);
        EXPECT_EQ(nearest_within_precise_bound(at(false, std::uint64_t{1} << 40, negative)),
                  sign * below);
    }
}

// The precise step against MPFR at 400 bits, on the hard arguments and on random ones.
TEST(PreciseTrigonometric, StaysWellInsideItsErrorBound) {
    Arguments random(1417);
    std::vector<double> arguments = HARD_SIN_ARGUMENTS;
    arguments.insert(arguments.end(), HARD_COS_ARGUMENTS.begin(), HARD_COS_ARGUMENTS.end());
    for (int i = 0; i < 2000; ++i) {
        arguments.push_back(random.magnitude_between(-27, 1024));
        arguments.push_back(random.between(-10.0, 10.0));
    }
    testing::Number exact(400), ours(400);
    double largest = 0.0;
    for (const double x : arguments) {
        if (std::fabs(x) < 0x1p-27)
            continue;
        for (const Trigonometric function : {Trigonometric::sine, Trigonometric::cosine}) {
            const std::optional<WideReal> value = precise_trigonometric(x, function);
            ASSERT_TRUE(value.has_value()) << testing::hex(x);
            mpfr_set_d(exact.get(), x, MPFR_RNDN);
            if (function == Trigonometric::sine)
                mpfr_sin(exact.get(), exact.get(), MPFR_RNDN);
            else
                mpfr_cos(exact.get(), exact.get(), MPFR_RNDN);
            testing::set_wide(ours.get(), *value);
            mpfr_sub(ours.get(), ours.get(), exact.get(), MPFR_RNDN);
            mpfr_div(ours.get(), ours.get(), exact.get(), MPFR_RNDN);
            largest = std::max(largest, std::fabs(mpfr_get_d(ours.get(), MPFR_RNDN)) /
                                            PRECISE_TRIGONOMETRIC_ERROR);
        }
    }
    EXPECT_LT(largest, 0x1p-3) << std::log2(largest);
}

} // namespace
} // namespace tavrin
