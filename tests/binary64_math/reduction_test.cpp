#include "binary64_math/reduction.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <vector>

#include "binary64_math/two_over_pi.h"
#include "tests/binary64_math/hard_arguments/cos.h"
#include "tests/binary64_math/hard_arguments/sin.h"
#include "tests/binary64_math/mpfr_oracle.h"
#include "tests/binary64_math/wide_real_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::hex;
using testing::Number;
using testing::set_wide;
using testing::take_word;

// x * 2/pi's nearest integer modulo 4 and x - k * pi/2, by MPFR with pi to 3000 bits (enough
// for every binary64 x, whose remainder keeps more than 2800 of them).
struct Reference {
    int quadrant = 0;
    Number remainder{3000};
};

void reduce_by_mpfr(double x, Reference& reference) {
    Number pi(3000), quarter_turns(3000), k(3000);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_set_d(quarter_turns.get(), x, MPFR_RNDN);
    mpfr_mul_ui(quarter_turns.get(), quarter_turns.get(), 2, MPFR_RNDN);
    mpfr_div(quarter_turns.get(), quarter_turns.get(), pi.get(), MPFR_RNDN);
    mpfr_rint(k.get(), quarter_turns.get(), MPFR_RNDN);
    Number modulus(3000);
    mpfr_fmod_ui(modulus.get(), k.get(), 4, MPFR_RNDN);
    long quadrant = mpfr_get_si(modulus.get(), MPFR_RNDN);
    reference.quadrant = static_cast<int>((quadrant + 4) % 4);
    mpfr_div_ui(pi.get(), pi.get(), 2, MPFR_RNDN);
    mpfr_mul(k.get(), k.get(), pi.get(), MPFR_RNDN);
    mpfr_set_d(reference.remainder.get(), x, MPFR_RNDN);
    mpfr_sub(reference.remainder.get(), reference.remainder.get(), k.get(), MPFR_RNDN);
}

// The largest relative error of the remainder, and that every quadrant and sign agrees.
double largest_reduction_error(const std::vector<double>& arguments) {
    double largest = 0.0;
    Reference reference;
    Number ours(3000);
    for (const double x : arguments) {
        const std::optional<WideReduction> reduction = reduce_exactly(x);
        if (!reduction) {
            ADD_FAILURE() << "refused " << hex(x);
            continue;
        }
        reduce_by_mpfr(x, reference);
        EXPECT_EQ(reduction->quadrant, reference.quadrant) << hex(x);
        EXPECT_EQ(reduction->remainder.significand[2] >> 63, 1U) << hex(x);
        set_wide(ours.get(), reduction->remainder);
        mpfr_sub(ours.get(), ours.get(), reference.remainder.get(), MPFR_RNDN);
        mpfr_div(ours.get(), ours.get(), reference.remainder.get(), MPFR_RNDN);
        largest = std::max(largest, std::fabs(mpfr_get_d(ours.get(), MPFR_RNDN)));
    }
    return largest;
}

TEST(ReduceExactly, AgreesWithMpfrOnEverySize) {
    Arguments random(2501);
    std::vector<double> arguments = testing::HARD_SIN_ARGUMENTS;
    arguments.insert(arguments.end(), testing::HARD_COS_ARGUMENTS.begin(),
                     testing::HARD_COS_ARGUMENTS.end());
    for (int i = 0; i < 3000; ++i) {
        const double x = random.any();
        if (std::isfinite(x) && x != 0.0)
            arguments.push_back(x);
        arguments.push_back(random.magnitude_between(-5, 30));
    }
    // Negative arguments, the largest binary64, the edge of the exact small remainder, the
    // smallest subnormal (its own remainder), and the quadrant boundaries.
    for (const double x : {-6381956970095103.0 * 0x1p797, 0x1.fffffffffffffp+1023,
                           -0x1.fffffffffffffp+1023, 0.75, 0x1.7ffffffffffffp-1, 0x1p-1074,
                           -0x1p-1022, 0.7853981633974483, 2.356194490192345, 1e22, 1e300})
        arguments.push_back(x);
    const double error = largest_reduction_error(arguments);
    EXPECT_LT(error, 0x1p-185) << std::log2(error);
}

TEST(ReduceExactly, RemainderAsDoubleDoubleWithinItsBound) {
    Reference reference;
    Number difference(3000);
    for (const double x : testing::HARD_COS_ARGUMENTS) {
        const DoubleDouble r = double_double_of(reduce_exactly(x)->remainder);
        reduce_by_mpfr(x, reference);
        mpfr_set_d(difference.get(), r.hi, MPFR_RNDN);
        mpfr_add_d(difference.get(), difference.get(), r.lo, MPFR_RNDN);
        mpfr_sub(difference.get(), difference.get(), reference.remainder.get(), MPFR_RNDN);
        mpfr_div(difference.get(), difference.get(), reference.remainder.get(), MPFR_RNDN);
        EXPECT_LT(std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN)), 0x1p-104) << hex(x);
    }
}

// x * 128/pi = k + fraction by MPFR, k the nearest integer.
struct StepReference {
    int step = 0; // k mod 256
    Number fraction{3000};
};

void steps_by_mpfr(double x, StepReference& reference) {
    Number steps(3000), k(3000), modulus(3000);
    mpfr_const_pi(steps.get(), MPFR_RNDN);
    mpfr_d_div(steps.get(), x, steps.get(), MPFR_RNDN);
    mpfr_mul_2ui(steps.get(), steps.get(), 7, MPFR_RNDN);
    mpfr_rint(k.get(), steps.get(), MPFR_RNDN);
    mpfr_sub(reference.fraction.get(), steps.get(), k.get(), MPFR_RNDN);
    mpfr_fmod_ui(modulus.get(), k.get(), 256, MPFR_RNDN);
    reference.step = static_cast<int>((mpfr_get_si(modulus.get(), MPFR_RNDN) + 256) % 256);
}

// The quick reduction against MPFR: the step, the fraction within its bound, and a refusal
// exactly where the fraction is below 2^-30 (within that bound of the border); arguments below
// 2^19, infinities and NaN refused.
TEST(ReduceToSteps, AgreesWithMpfrAndRefusesOnlyBesideAStep) {
    Arguments random(2502);
    std::vector<double> arguments = testing::HARD_SIN_ARGUMENTS;
    arguments.insert(arguments.end(), testing::HARD_COS_ARGUMENTS.begin(),
                     testing::HARD_COS_ARGUMENTS.end());
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(random.magnitude_between(19, 1024));
    // Beside multiples of pi/128 between 2^19.6 and 2^21.6, where the spacing of binary64 leaves
    // fractions on both sides of 2^-30, and beside multiples of pi/2.
    for (int i = 0; i < 3000; ++i) {
        const double k = std::floor(random.between(0x1p25, 0x1p27));
        const double x =
            testing::nearest_to_multiple_of_pi(i % 2 ? k : 64.0 * std::floor(k / 64.0), 128);
        arguments.push_back(i % 3 ? x : -x);
    }
    for (const double x : {0x1p19, -0x1p19, 0x1.0000000000001p19, 0x1.fffffffffffffp+1023,
                           -0x1.fffffffffffffp+1023, 1e22, -6381956970095103.0 * 0x1p797})
        arguments.push_back(x);
    StepReference reference;
    Number difference(3000);
    double largest = 0.0;
    int refused = 0;
    int near_border = 0;
    for (const double x : arguments) {
        if (!(std::fabs(x) >= 0x1p19))
            continue;
        steps_by_mpfr(x, reference);
        const double magnitude = std::fabs(mpfr_get_d(reference.fraction.get(), MPFR_RNDN));
        near_border += magnitude > 0x1p-31 && magnitude < 0x1p-29;
        const std::optional<StepReduction> steps = reduce_to_steps(x);
        if (!steps) {
            ++refused;
            EXPECT_LT(magnitude, 0x1p-30 * (1.0 + 0x1p-90)) << hex(x);
            continue;
        }
        EXPECT_GE(magnitude, 0x1p-30 * (1.0 - 0x1p-90)) << hex(x);
        EXPECT_EQ(steps->step, reference.step) << hex(x);
        EXPECT_LE(std::fabs(steps->fraction.lo), 0x1p-53 * std::fabs(steps->fraction.hi)) << hex(x);
        mpfr_set_d(difference.get(), steps->fraction.hi, MPFR_RNDN);
        mpfr_add_d(difference.get(), difference.get(), steps->fraction.lo, MPFR_RNDN);
        mpfr_sub(difference.get(), difference.get(), reference.fraction.get(), MPFR_RNDN);
        largest = std::max(largest, std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN)) /
                                        (STEP_FRACTION_ERROR * std::fabs(steps->fraction.hi)));
    }
    EXPECT_LT(largest, 1.0) << std::log2(largest * STEP_FRACTION_ERROR);
    EXPECT_GT(refused, 100);     // the arguments reach the refusals
    EXPECT_GT(near_border, 100); // and both sides of the border
    for (const double x :
         {0x1.fffffffffffffp18, -0x1p18, 1.0, 0.0, std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(reduce_to_steps(x).has_value()) << hex(x);
}

TEST(ReduceExactly, ConstantsAreTheBitsOfTwoOverPiAndPiOverTwo) {
    Number pi(2000), fraction(2000);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_ui_div(fraction.get(), 2, pi.get(), MPFR_RNDN);
    for (const std::uint64_t expected : TWO_OVER_PI_BITS)
        EXPECT_EQ(take_word(fraction.get()), expected);
    // pi/2 * 2^190 = (pi/2 / 4) * 2^192: its three words are the first of pi/8's fraction.
    mpfr_div_2ui(fraction.get(), pi.get(), 3, MPFR_RNDN);
    for (int i = 2; i >= 0; --i)
        EXPECT_EQ(take_word(fraction.get()), PI_OVER_2_FIXED[static_cast<std::size_t>(i)]);
}

} // namespace
} // namespace tavrin
