#include "binary64_math/reduction.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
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
