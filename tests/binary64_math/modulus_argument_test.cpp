/*
 * Checks hypot and atan2 against MPFR: the rounded results over random, hard and special operands,
 * the fast paths that should answer without MPFR, and the pieces beneath them, namely the residual
 * of hypot, the arctangent table and three approximations of atan2 with their error bounds.
 * Operands travel as Pairs, built by point_arguments from a seed and, where symmetry matters,
 * widened by with_signs_and_swapped. A pair is read as (x, y) for hypot but as (y, x) for atan2.
 * The bound tests reduce each run to the largest ratio of measured error to promised error and
 * demand a margin below 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "binary64_math/arctangent_table.h"
#include "binary64_math/argument.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/modulus.h"
#include "binary64_math/precise_argument.h"
#include "binary64_math/root_of_squares.h"
#include "tests/binary64_math/hard_arguments/atan2.h"
#include "tests/binary64_math/hard_arguments/hypot.h"
#include "tests/binary64_math/mpfr_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_binary_matches;
using Pairs = std::vector<std::pair<double, double>>;

// Gives 110,000 pairs. The classes are kept apart because uniformly random exponents rarely put
// two operands close in size, where both contribute to the result.
Pairs point_arguments(std::uint64_t seed) {
    Arguments random(seed);
    Pairs arguments;
    for (int i = 0; i < 30000; ++i)
        arguments.emplace_back(random.any(), random.any());
    for (int i = 0; i < 30000; ++i)
        arguments.emplace_back(random.between(-10.0, 10.0), random.between(-10.0, 10.0));
    for (int i = 0; i < 30000; ++i) { // near each other in size, any size
        // The second operand is a multiple of the first by a factor up to 4 in size, so for x near
        // the ends of the range it may overflow to infinity or become subnormal.
        const double x = random.magnitude_between(-1074, 1024);
        arguments.emplace_back(x, x * random.between(-4.0, 4.0));
    }
    for (int i = 0; i < 10000; ++i) // subnormal and tiny operands
        arguments.emplace_back(random.magnitude_between(-1074, -1000),
                               random.magnitude_between(-1074, -960));
    for (int i = 0; i < 10000; ++i) // far apart in size, either way round
        arguments.emplace_back(random.magnitude_between(-1074, 1024),
                               random.magnitude_between(-1074, 1024));
    return arguments;
}

// Each pair also with its operands swapped and with every sign.
Pairs with_signs_and_swapped(const Pairs& pairs) {
    // Each pair becomes eight: four choices of sign, each in both orders. Multiplying by -1.0 also
    // turns a zero operand into -0, which matters for atan2.
    Pairs all;
    for (const auto& [x, y] : pairs)
        for (const double sx : {1.0, -1.0})
            for (const double sy : {1.0, -1.0}) {
                all.emplace_back(sx * x, sy * y);
                all.emplace_back(sy * y, sx * x);
            }
    return all;
}

TEST(NearestHypot, RandomPointsOverTheWholeRange) {
    // The triples come from m > n as (m^2 - n^2, 2mn), with root m^2 + n^2: m = 2, n = 1 gives 3,
    // 4 and 5. Such roots are exact and must come out without any rounding.
    Pairs arguments = point_arguments(1413);
    // Pythagorean triples, exact; overflow edges; one operand far smaller than the other.
    for (int m = 2; m < 60; ++m)
        for (int n = 1; n < m; ++n)
            arguments.emplace_back(double(m) * m - double(n) * n, 2.0 * m * n);
    arguments.emplace_back(0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023);
    arguments.emplace_back(0x1.fffffffffffffp+1023, 1.0);
    // The two doubles on either side of sqrt(2) * 2^1023. With the lower one the root is about 0.8
    // of a step below 2^1024 and rounds to the largest finite double; with the upper one on the
    // next line it passes 2^1024 and becomes infinity.
    arguments.emplace_back(0x1.6a09e667f3bccp+1023, 0x1.6a09e667f3bccp+1023);
    arguments.emplace_back(0x1.6a09e667f3bcdp+1023, 0x1.6a09e667f3bcdp+1023);
    arguments.emplace_back(0x1p-1074, 0x1p-1074);
    arguments.emplace_back(3e-324, 4e-324);
    arguments.emplace_back(1.0, 0x1p-27);
    // The root is about 1 + b^2/2, here just above 1 + 2^-53, the midpoint between 1 and the next
    // double, so it must round up. With b = 2^-27, on the line before, it is 1 + 2^-55 and rounds
    // to 1.
    arguments.emplace_back(1.0, 0x1.000001p-26);
    arguments.emplace_back(1.0, 0x1p-60);
    // Across the borders of the scaled ranges and of the subnormal grid, and the overflow
    // threshold (2^1024 - 2^970) from either side.
    for (const double scale : {0x1p-1022, 0x1p-1023, 0x1p-1021, 0x1p-959, 0x1p-450, 0x1p-451,
                               0x1p500, 0x1p501, 0x1p1022, 0x1p1023})
        for (const double ratio : {1.0, 0.75, 0x1.6a09e667f3bccp-1, 0x1p-20, 0x1p-28, 0x1p-29})
            arguments.emplace_back(scale, scale * ratio);
    // Results at or just below a power of two, where the step below is half the step above.
    Arguments random(1421);
    for (int i = 0; i < 3000; ++i) {
        const double power = std::ldexp(1.0, static_cast<int>(random.between(-1070.0, 1023.0)));
        // Odd i takes the power itself, even i the double just below it. The second operand is
        // then scaled down by up to 2^-29, so that its contribution ranges from large to far less
        // than one step.
        const double x = i % 2 ? power : std::nextafter(power, 0.0);
        arguments.emplace_back(x, x * random.between(0.0, 1.0) *
                                      std::ldexp(1.0, -static_cast<int>(random.between(0, 30))));
    }
    arguments.emplace_back(0x1.fffffffffffffp+1023, 0x1.ffffffffffffep+997);
    arguments.emplace_back(0x1.fffffffffffffp+1023, 0x1p+998);
    arguments.emplace_back(0x1.fffffffffffffp+1023, 0x1.0000000000001p+998);
    expect_binary_matches(nearest_hypot, mpfr_hypot, with_signs_and_swapped(arguments));
}

TEST(NearestHypot, HardArgumentsOnAndBesideMidpoints) {
    expect_binary_matches(nearest_hypot, mpfr_hypot,
                          with_signs_and_swapped(testing::HARD_HYPOT_ARGUMENTS));
}

TEST(NearestHypot, SpecialValuesAsInC) {
    testing::expect_binary_specials_match(nearest_hypot,
                                          [](double x, double y) { return std::hypot(x, y); });
}

TEST(FastHypot, DecidesEveryOperandWithoutMpfr) {
    Pairs arguments = point_arguments(1415);
    arguments.insert(arguments.end(), testing::HARD_HYPOT_ARGUMENTS.begin(),
                     testing::HARD_HYPOT_ARGUMENTS.end());
    for (const double x : testing::SPECIAL_OPERANDS)
        for (const double y : testing::SPECIAL_OPERANDS)
            arguments.emplace_back(x, y);
    // Despite its name, this also counts an answer that differs from nearest_hypot, not only a
    // missing one.
    int empty = 0;
    for (const auto& [x, y] : arguments) {
        const std::optional<double> fast = fast_hypot(x, y);
        if (!fast || !testing::same(*fast, nearest_hypot(x, y)))
            ++empty;
    }
    EXPECT_EQ(empty, 0);
}

#if TAVRIN_HAS_FUSED_PATH
// To be called only after FUSED_MULTIPLY_ADD has been checked at run time, as the test below does:
// having this path compiled does not mean that the processor has the instruction.
FUSED_MULTIPLY_ADD_TARGET double fused_residual(double a, double b, double c) {
    return residual<FusedProduct>(a, b, c);
}
#endif

// a^2 + b^2 - c^2 exactly (at 400 bits) against the first step, for candidates c on either
// side of the root, by Dekker's product and, where the processor has it, the fused one (the
// same bits).
TEST(HypotResidual, StaysWellInsideItsBoundAndAgreesOnBothProducts) {
    Arguments random(1416);
    mpfr_t exact, term;
    mpfr_inits2(400, exact, term, static_cast<mpfr_ptr>(nullptr));
    double largest_ratio = 0.0;
    int disagreements = 0;
    for (int i = 0; i < 40000; ++i) {
        // Exponents within 400 of zero keep the squares between about 2^-800 and 2^800, far from
        // overflow; b is a fraction of a, so a is the larger operand throughout.
        const double a = std::fabs(random.magnitude_between(-400, 400));
        const double b = a * (i % 2 ? random.between(0.0, 1.0) : random.between(0.0, 0x1p-20));
        if (b == 0.0)
            continue;
        const double root = std::sqrt(a * a + b * b);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(root);
        // For positive finite doubles, adding 1 to or subtracting 1 from the bit pattern gives the
        // neighbouring double, even across a power of two. This yields the computed root and its
        // two neighbours.
        for (const std::uint64_t c_bits : {bits - 1, bits, bits + 1}) {
            const double c = std::bit_cast<double>(c_bits);
            // The true root is at least a, so a smaller c is no candidate. This occurs when b is
            // so small that the root rounds to a and its lower neighbour falls below.
            if (c < a)
                continue;
            mpfr_set_d(exact, a, MPFR_RNDN);
            mpfr_sqr(exact, exact, MPFR_RNDN);
            mpfr_set_d(term, b, MPFR_RNDN);
            mpfr_sqr(term, term, MPFR_RNDN);
            mpfr_add(exact, exact, term, MPFR_RNDN);
            // Must be read before c^2 is subtracted: the bound is relative to a^2 + b^2, not to
            // the residual, which may be tiny or zero.
            const double s = mpfr_get_d(exact, MPFR_RNDN);
            mpfr_set_d(term, c, MPFR_RNDN);
            mpfr_sqr(term, term, MPFR_RNDN);
            mpfr_sub(exact, exact, term, MPFR_RNDN);
            const double computed = residual<DekkerProduct>(a, b, c);
            // From here on, exact holds the error of the computed residual and no longer the
            // residual.
            mpfr_sub_d(exact, exact, computed, MPFR_RNDN);
            largest_ratio = std::max(largest_ratio, std::fabs(mpfr_get_d(exact, MPFR_RNDN)) /
                                                        (RESIDUAL_ERROR * s));
#if TAVRIN_HAS_FUSED_PATH
            if (FUSED_MULTIPLY_ADD) {
                disagreements += !testing::same(fused_residual(a, b, c), computed);
            }
#endif
        }
    }
    mpfr_clears(exact, term, static_cast<mpfr_ptr>(nullptr));
    // The error must stay under a quarter of the promised bound.
    EXPECT_LT(largest_ratio, 0x1p-2) << std::log2(largest_ratio);
    EXPECT_EQ(disagreements, 0);
}

TEST(NearestAtan2, RandomPointsOverTheWholeRange) {
    Pairs arguments = point_arguments(1414);
    // With i = 0 the points lie on the axes and with i = 1 or -1 on the diagonals, where the
    // result is a multiple of pi/4. The scales change the size of the operands but not the angle,
    // so they would reveal an intermediate overflow or underflow.
    for (int i = -30; i <= 30; ++i) // on the axes and diagonals, and beside them
        for (const double scale : {1.0, 0x1p-1000, 0x1p1000}) {
            arguments.emplace_back(i * scale, 1.0 * scale);
            arguments.emplace_back(1.0 * scale, i * scale);
            arguments.emplace_back(i * scale, -1.0 * scale);
            arguments.emplace_back(-1.0 * scale, i * scale);
        }
    arguments.emplace_back(0x1p-1074, 1.0);
    // Here the result is pi less a tiny amount, which must round to the double nearest pi.
    arguments.emplace_back(0x1p-1074, -1.0);
    arguments.emplace_back(1.0, 0x1p-1074);
    // The quotient is 2^-2000, far below the smallest subnormal 2^-1074, so the result must round
    // to 0.
    arguments.emplace_back(0x1p-1000, 0x1p+1000);
    arguments.emplace_back(1e-300, 1e300);
    expect_binary_matches(nearest_atan2, mpfr_atan2, arguments);
}

// |y| far smaller than x > 0: the result y/x, or on the subnormal grid, where y/x may fall
// exactly on a midpoint (atan then lies just below it) or just beside one.
TEST(NearestAtan2, TinyQuotientsDecidedExactly) {
    // For k = 3 and x = 2 the quotient is 1.5 * 2^-1074, a tie that would round to the even 2 *
    // 2^-1074. The arctangent is slightly less than the quotient, so the right result is 2^-1074;
    // rounding the quotient alone would be wrong.
    Pairs arguments;
    for (const double k : {1.0, 2.0, 3.0, 5.0, 7.0, 9.0, 0x1.fffffffffffffp+51, 0x1p52 - 3.0})
        for (const double x : {2.0, 4.0, 1.5, 3.0, 0x1.0000000000001p+1, 0x1.fffffffffffffp+0,
                               0x1p100, 0x1p1023, 0x1.fffffffffffffp+1023})
            arguments.emplace_back(k * 0x1p-1074, x);
    Arguments random(1418);
    // Quotients from about 2^-2098 to 2^-860, reached with huge x. The next loop gets small
    // quotients from tiny y and moderate x instead.
    for (int i = 0; i < 20000; ++i)
        arguments.emplace_back(random.magnitude_between(-1074, 0),
                               std::fabs(random.magnitude_between(860, 1024)));
    for (int i = 0; i < 20000; ++i)
        arguments.emplace_back(random.magnitude_between(-1074, -900),
                               std::fabs(random.magnitude_between(-200, 200)));
    // Swapping and signs also bring in results next to pi/2 and pi, where the tiny quotient is a
    // correction to a constant.
    expect_binary_matches(nearest_atan2, mpfr_atan2, with_signs_and_swapped(arguments));
}

TEST(NearestAtan2, HardArgumentsNearMidpoints) {
    expect_binary_matches(nearest_atan2, mpfr_atan2, testing::HARD_ATAN2_ARGUMENTS);
}

// Even the nearest to a midpoint, which the double-double step cannot decide, are decided
// before MPFR.
TEST(FastAtan2, DecidesTheHardArgumentsWithoutMpfr) {
    for (const auto& [y, x] : testing::HARD_ATAN2_ARGUMENTS)
        EXPECT_TRUE(fast_atan2(y, x).has_value()) << testing::hex(y) << ", " << testing::hex(x);
}

TEST(NearestAtan2, SpecialValuesAsInC) {
    testing::expect_binary_specials_match(nearest_atan2,
                                          [](double y, double x) { return std::atan2(y, x); });
}

// The fast path gives every special value itself, and needs MPFR for no typical argument.
TEST(FastAtan2, DecidesSpecialValuesAndTypicalArgumentsWithoutMpfr) {
    for (const double y : testing::SPECIAL_OPERANDS)
        for (const double x : testing::SPECIAL_OPERANDS) {
            const std::optional<double> fast = fast_atan2(y, x);
            // An ASSERT and not an EXPECT, because the next check dereferences the optional, which
            // is undefined when it is empty.
            ASSERT_TRUE(fast.has_value()) << testing::hex(y) << ", " << testing::hex(x);
            // The value of std::atan2 is demanded only where an operand is zero, infinite or NaN.
            // For two finite nonzero operands the library need not round correctly, so there an
            // answer of any value passes this check.
            EXPECT_TRUE(testing::same(*fast, std::atan2(y, x)) ||
                        (std::isfinite(y) && y != 0.0 && std::isfinite(x) && x != 0.0))
                << testing::hex(y) << ", " << testing::hex(x);
        }
    Arguments random(1419);
    int empty = 0;
    for (int i = 0; i < 200000; ++i)
        empty += !fast_atan2(random.between(-100.0, 100.0), random.between(-100.0, 100.0));
    EXPECT_EQ(empty, 0);
}

TEST(ArctangentTable, HoldsTheNearestDoubleDoubles) {
    mpfr_t exact, rest;
    mpfr_inits2(300, exact, rest, static_cast<mpfr_ptr>(nullptr));
    // The end is included: the table has one entry more than there are steps, from atan(0) = 0 to
    // atan(1) = pi/4.
    for (int j = 0; j <= ARCTANGENT_STEPS; ++j) {
        mpfr_set_si(exact, j, MPFR_RNDN);
        mpfr_div_si(exact, exact, ARCTANGENT_STEPS, MPFR_RNDN);
        mpfr_atan(exact, exact, MPFR_RNDN);
        const double hi = mpfr_get_d(exact, MPFR_RNDN);
        // Each part is the double nearest to what the parts before it leave over. At 300 bits
        // these subtractions are exact, so hi, lo and tail are each rounded once.
        mpfr_sub_d(rest, exact, hi, MPFR_RNDN);
        const double lo = mpfr_get_d(rest, MPFR_RNDN);
        mpfr_sub_d(rest, rest, lo, MPFR_RNDN);
        const double tail = mpfr_get_d(rest, MPFR_RNDN);
        const DoubleDouble& tabled = TABLED_ARCTANGENTS[static_cast<std::size_t>(j)];
        EXPECT_TRUE(testing::same(tabled.hi, hi) && testing::same(tabled.lo, lo) &&
                    testing::same(TABLED_ARCTANGENT_TAILS[static_cast<std::size_t>(j)], tail))
            << j;
    }
    mpfr_clears(exact, rest, static_cast<mpfr_ptr>(nullptr));
}

TEST(PreciseAtan2Approximation, StaysWellInsideItsErrorBound) {
    mpfr_t exact, first, approximation;
    mpfr_inits2(400, exact, first, approximation, static_cast<mpfr_ptr>(nullptr));
    Pairs arguments = point_arguments(1420);
    arguments.insert(arguments.end(), testing::HARD_ATAN2_ARGUMENTS.begin(),
                     testing::HARD_ATAN2_ARGUMENTS.end());
    double largest_ratio = 0.0;
    int compared = 0;
    // Takes one pair in four, so at least 27,500 of the 110,000 random pairs and the hard ones
    // together.
    for (std::size_t i = 0; i < arguments.size(); i += 4) {
        const auto& [y, x] = arguments[i];
        // An empty result makes no claim about its error and is passed over; the count of compared
        // pairs below keeps this from emptying the test.
        const std::optional<TripleDouble> precise = precise_atan2_approximation(y, x);
        if (!precise)
            continue;
        ++compared;
        mpfr_set_d(exact, y, MPFR_RNDN);
        mpfr_set_d(first, x, MPFR_RNDN);
        mpfr_atan2(exact, exact, first, MPFR_RNDN);
        // The three parts are added at 400 bits, since a sum in double would lose the very bits
        // being checked.
        mpfr_set_d(approximation, precise->hi, MPFR_RNDN);
        mpfr_add_d(approximation, approximation, precise->mid, MPFR_RNDN);
        mpfr_add_d(approximation, approximation, precise->lo, MPFR_RNDN);
        mpfr_sub(approximation, approximation, exact, MPFR_RNDN);
        mpfr_div(approximation, approximation, exact, MPFR_RNDN);
        largest_ratio = std::max(largest_ratio, std::fabs(mpfr_get_d(approximation, MPFR_RNDN)) /
                                                    PRECISE_ATAN2_ERROR);
    }
    mpfr_clears(exact, first, approximation, static_cast<mpfr_ptr>(nullptr));
    // Without this minimum the ratio would stay 0 and pass if the approximation declined every
    // pair.
    EXPECT_GT(compared, 20000);
    EXPECT_LT(largest_ratio, 0x1p-2) << std::log2(largest_ratio);
}

TEST(Atan2Approximations, StayWellInsideTheirErrorBounds) {
    testing::Oracle oracle;
    double largest_quick_ratio = 0.0;
    double largest_ratio = 0.0;
    Pairs arguments = point_arguments(1417);
    arguments.insert(arguments.end(), testing::HARD_ATAN2_ARGUMENTS.begin(),
                     testing::HARD_ATAN2_ARGUMENTS.end());
    for (const auto& [y, x] : arguments) {
        const std::optional<Approximation> quick = quick_atan2_approximation(y, x);
        const std::optional<Approximation> accurate = atan2_approximation(y, x);
        // Either approximation may decline on its own; the exact value is computed once and serves
        // whichever answered.
        if (!quick && !accurate)
            continue;
        mpfr_set_d(oracle.precise(), y, MPFR_RNDN);
        mpfr_t first;
        // 53 bits hold any double exactly, so x enters mpfr_atan2 unrounded. y needs no variable
        // of its own, as MPFR lets the result overwrite an operand.
        mpfr_init2(first, 53);
        mpfr_set_d(first, x, MPFR_RNDN);
        mpfr_atan2(oracle.precise(), oracle.precise(), first, MPFR_RNDN);
        mpfr_clear(first);
        // Each error is divided by the bound returned with that very result, since the bound
        // belongs to the single approximation.
        if (quick)
            largest_quick_ratio =
                std::max(largest_quick_ratio,
                         oracle.relative_error_of(quick->value) / quick->relative_error);
        if (accurate)
            largest_ratio = std::max(largest_ratio, oracle.relative_error_of(accurate->value) /
                                                        accurate->relative_error);
    }
    // The quick approximation must use less than half of its bound, the accurate one less than
    // 1/256.
    EXPECT_LT(largest_quick_ratio, 0x1p-1) << std::log2(largest_quick_ratio);
    EXPECT_LT(largest_ratio, 0x1p-8) << std::log2(largest_ratio);
}

} // namespace
} // namespace tavrin
