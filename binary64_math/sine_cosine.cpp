#include "binary64_math/sine_cosine.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary64_math/integral_value.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/precise_sine_cosine.h"
#include "binary64_math/reduction.h"
#include "binary64_math/sine_cosine_first_step.h"
#include "binary64_math/sine_cosine_ways.h"
#include "binary64_math/tabled_angles.h"
#include "binary64_math/undecided_result.h"

namespace tavrin {

namespace {

// pi/2 = P1 + P2 + P3 + P4 + P5 to about 2^-213: P1 to P3 have 33 significant bits, so k * Pi
// is exact for |k| < 2^20; k * P4 and k * P5 are exact as double-doubles.
constexpr double PI_OVER_2_1 = 0x1.921fb544p+0;
constexpr double PI_OVER_2_2 = 0x1.0b4611a6p-34;
constexpr double PI_OVER_2_3 = 0x1.3198a2ep-69;
constexpr double PI_OVER_2_4 = 0x1.b839a252049c1p-104;
constexpr double PI_OVER_2_5 = 0x1.14cf98e804178p-160;
constexpr double TWO_OVER_PI = 0x1.45f306dc9c883p-1;
// Below LIMIT, the first step reduces by pi/128 and the second by the five parts of pi/2; from it
// on, the first step starts from reduce_to_steps (or the exact reduction where that refuses x)
// and the second from the exact reduction.
constexpr double LIMIT = TURN_LIMIT;
constexpr double SMALL = 0x1p-27;

// The reduced argument as a double-double from the exact sum of a few binary64 terms, with an
// absolute error bound: an expansion kept exact by two_sum (Shewchuk's grow-expansion), whose
// largest component is within an ulp of the sum and whose others are added up in binary64.
struct ExactSum {
    std::array<double, 8> components{}; // nonoverlapping, increasing magnitude
    int count = 0;

    void add(double b) {
        for (int i = 0; i < count; ++i) {
            const DoubleDouble s = two_sum(b, components[static_cast<std::size_t>(i)]);
            components[static_cast<std::size_t>(i)] = s.lo;
            b = s.hi;
        }
        components[static_cast<std::size_t>(count++)] = b;
    }

    // Within 8 * 2^-106 relative of the sum (the rest is below an ulp of the top component and
    // is summed with 7 roundings of at most 2^-53 each).
    DoubleDouble rounded() const {
        double rest = 0.0;
        for (int i = 0; i + 1 < count; ++i)
            rest += components[static_cast<std::size_t>(i)];
        return fast_two_sum(components[static_cast<std::size_t>(count - 1)], rest);
    }
};

// sin s and cos s for |s| <= 2^-7 (plus a little), by their Taylor polynomials up to s^11 and
// s^10 (truncation below 2^-113 relative), in powers of S = s^2; the terms from S^3 on in
// binary64 (rounding errors below 2^-103), the rest in double-double.
DoubleDouble sine_of_small(DoubleDouble s, DoubleDouble square) {
    const double x = square.hi;
    double tail = -INVERSE_FACTORIAL_11;
    tail = tail * x + INVERSE_FACTORIAL_9;
    tail = tail * x - INVERSE_FACTORIAL_7;
    DoubleDouble p = add(multiply(square, tail), INVERSE_FACTORIAL_5);
    p = add(multiply(p, square), negate(INVERSE_FACTORIAL_3));
    p = add(multiply(p, square), 1.0);
    return multiply(p, s);
}

DoubleDouble cosine_of_small(DoubleDouble square) {
    const double x = square.hi;
    double tail = -INVERSE_FACTORIAL_10;
    tail = tail * x + INVERSE_FACTORIAL_8;
    tail = tail * x - INVERSE_FACTORIAL_6;
    DoubleDouble p = add(multiply(square, tail), INVERSE_FACTORIAL_4);
    p = add(multiply(p, square), -0.5);
    return add(multiply(p, square), 1.0);
}

// sin x and cos x from sin r and cos r for x = k * pi/2 + r.
SineCosine in_quadrant(int quadrant, const Approximation& sin_r, const Approximation& cos_r) {
    const Approximation minus_sin_r{negate(sin_r.value), sin_r.relative_error};
    const Approximation minus_cos_r{negate(cos_r.value), cos_r.relative_error};
    switch (quadrant) {
    case 0:
        return {sin_r, cos_r};
    case 1:
        return {cos_r, minus_sin_r};
    case 2:
        return {minus_sin_r, minus_cos_r};
    default:
        return {minus_cos_r, sin_r};
    }
}

// sin s - s and cos s - 1 for |s| <= 2^-7 (plus a little), quickly, in binary64: s^3 P(s^2)
// and s^2 Q(s^2), below |s| * 2^-16.5 and 2^-15, their rounding errors below |s| * 2^-67.5 and
// 2^-66.5 (s^2 rounded once, a relative 2^-53, and the polynomials' few roundings), their
// truncation below |s| * 2^-88 and 2^-87.
double quick_sine_tail(double s, double square) {
    double p = INVERSE_FACTORIAL_9;
    p = p * square - INVERSE_FACTORIAL_7;
    p = p * square + INVERSE_FACTORIAL_5.hi;
    p = p * square - INVERSE_FACTORIAL_3.hi;
    return s * square * p;
}

double quick_cosine_minus_one(double square) {
    double q = -INVERSE_FACTORIAL_10;
    q = q * square + INVERSE_FACTORIAL_8;
    q = q * square - INVERSE_FACTORIAL_6;
    q = q * square + INVERSE_FACTORIAL_4.hi;
    q = q * square - 0.5;
    return square * q;
}

// x = (4n + quadrant) * pi/2 + r, with an absolute error bound on r.
struct Reduction {
    int quadrant = 0;
    DoubleDouble r;
    double error = 0.0;
};

int quadrant_of(double k) {
    return static_cast<int>(static_cast<long long>(k) & 3);
}

// |x| < 2^19: the exact sum of x and the products of k with the five parts of pi/2.
Reduction accurate_reduction(double x) {
    const double k = nearest_integer(x * TWO_OVER_PI);
    if (k == 0.0)
        return {0, {x, 0.0}, 0.0};
    ExactSum sum;
    sum.add(x - k * PI_OVER_2_1); // exact by Sterbenz's lemma
    sum.add(-k * PI_OVER_2_2);
    sum.add(-k * PI_OVER_2_3);
    const DoubleDouble fourth = two_product(k, PI_OVER_2_4);
    const DoubleDouble fifth = two_product(k, PI_OVER_2_5);
    sum.add(-fourth.hi);
    sum.add(-fourth.lo);
    sum.add(-fifth.hi);
    sum.add(-fifth.lo);
    // |k| < 2^20 times the 2^-212 left out of pi/2.
    return {quadrant_of(k), sum.rounded(), 0x1p-192};
}

// Any finite x, by the exact reduction: r within 2^-104 + 2^-185 of its magnitude (|r| is
// at least 2^-80 when the reduction gives one, so no part of it is subnormal).
std::optional<Reduction> wide_reduction(double x) {
    const std::optional<WideReduction> wide = reduce_exactly(x);
    if (!wide)
        return std::nullopt;
    const DoubleDouble r = double_double_of(wide->remainder);
    return Reduction{wide->quadrant, r, std::fabs(r.hi) * 0x1p-103};
}

// The approximation that cannot decide anything, for an argument the reduction refuses.
SineCosine undecided() {
    const Approximation none{{std::numeric_limits<double>::quiet_NaN(), 0.0}, 1.0};
    return {none, none};
}

// The first step from the exact reduction (|x| >= 2^19, where reduce_to_steps refuses x), by the
// table of j/64.
SineCosine quick_evaluation(Reduction reduction) {
    DoubleDouble r = reduction.r; // |r.lo| <= ulp(r.hi) / 2
    const bool negative = r.hi < 0.0;
    if (negative)
        r = negate(r);

    // r = j/64 + s with s = s_hi + r.lo, s_hi exact by Sterbenz's lemma (or j = 0), |s| <= 2^-7:
    // sin s = s_hi + r.lo + (sin s_hi - s_hi) and cos s - 1 = (cos s_hi - 1) - s_hi * r.lo, the
    // terms left out (such as r.lo * s^2 / 2) below 2^-53 * 2^-15 of the result.
    const double j = nearest_integer(r.hi * TABLE_STEPS);
    const double s = r.hi - j / TABLE_STEPS;
    const double square = s * s;
    const double sine_tail = quick_sine_tail(s, square);
    const double cosine_minus_one = quick_cosine_minus_one(square) - s * r.lo;
    DoubleDouble sine;
    DoubleDouble cosine;
    if (j == 0.0) {
        sine = fast_two_sum(s, r.lo + sine_tail);
        cosine = fast_two_sum(1.0, cosine_minus_one);
    } else {
        // sin(a + s) = sin a + cos a * s_hi + [cos a (r.lo + sin s - s) + sin a (cos s - 1)] and
        // cos(a + s) = cos a - sin a * s_hi + [cos a (cos s - 1) - sin a (r.lo + sin s - s)]:
        // the leading sums exact (a product by two_product, a sum by fast_two_sum: sin a >= 2^-6
        // >= 2 |cos a * s|, cos a >= 0.7), the brackets (below 2^-14.9 of sin a or cos a, at
        // most twice the result) in binary64 with the tables' low parts: 9 roundings of at most
        // 2^-53 * 2^-13.9 of the result, 2^-63.7 together.
        const TabledAngle& a = TABLED_ANGLES[static_cast<std::size_t>(j)];
        const double small = r.lo + sine_tail;
        const DoubleDouble cos_a_s = two_product(a.cosine.hi, s);
        const DoubleDouble sine_head = fast_two_sum(a.sine.hi, cos_a_s.hi);
        sine = fast_two_sum(sine_head.hi,
                            sine_head.lo + ((cos_a_s.lo + a.sine.lo) +
                                            (a.cosine.hi * small + a.sine.hi * cosine_minus_one) +
                                            a.cosine.lo * s));
        const DoubleDouble sin_a_s = two_product(a.sine.hi, s);
        const DoubleDouble cosine_head = fast_two_sum(a.cosine.hi, -sin_a_s.hi);
        cosine = fast_two_sum(
            cosine_head.hi, cosine_head.lo + ((a.cosine.lo - sin_a_s.lo) +
                                              (a.cosine.hi * cosine_minus_one - a.sine.hi * small) -
                                              a.sine.lo * s));
    }
    if (negative)
        sine = negate(sine);
    // 2^-63.3 relative from the polynomials, the tables and the roundings (2^-63.7 from those of
    // the brackets, the rest below 2^-65), so 2^-62 with room, and the reduction's error relative
    // to |r|, which is at least half the power of two inverse_bound gives (sin r and cos r move
    // by no more than r).
    const double error = 0x1p-62 + 2.0 * reduction.error * inverse_bound(r.hi);
    return in_quadrant(reduction.quadrant, {sine, error}, {cosine, error});
}

SineCosine accurate_evaluation(Reduction reduction) {
    DoubleDouble r = reduction.r;
    const double reduction_error = reduction.error;
    const bool negative = r.hi < 0.0;
    if (negative)
        r = negate(r);

    // r = j/64 + s, |s| <= 1/128: r.hi - j/64 is exact by Sterbenz's lemma (or j = 0).
    const double j = nearest_integer(r.hi * TABLE_STEPS);
    const DoubleDouble s = fast_two_sum(r.hi - j / TABLE_STEPS, r.lo);
    const DoubleDouble square = multiply(s, s);
    const DoubleDouble sine_s = sine_of_small(s, square);
    const DoubleDouble cosine_s = cosine_of_small(square);
    const TabledAngle& a = TABLED_ANGLES[static_cast<std::size_t>(j)];
    // sin(a + s) = sin a cos s + cos a sin s; cos(a + s) = cos a cos s - sin a sin s. The first
    // cancels by at most a factor 3 (a >= 1/64 >= 2|s| when j > 0), the second not at all.
    DoubleDouble sine = add(multiply(a.sine, cosine_s), multiply(a.cosine, sine_s));
    const DoubleDouble cosine = add(multiply(a.cosine, cosine_s), negate(multiply(a.sine, sine_s)));
    if (negative)
        sine = negate(sine);

    // About 2^-97 relative from the polynomials, the table and the 20 operations, 2^-103 from
    // rounding the reduced argument, and its absolute error relative to |r|, in sin r and cos r
    // alike (cos r >= 0.7).
    const double error = 0x1p-85 + 2.0 * reduction_error / r.hi;
    return in_quadrant(reduction.quadrant, {sine, error}, {cosine, error});
}

// sin x and cos x, each rounded by the first of the quick, the accurate and the precise steps
// that decides it (all from one reduction and one evaluation per step); empty where none does.
struct DecidedSineCosine {
    std::optional<double> sine;
    std::optional<double> cosine;
};

// The steps after the first (which has left the wanted results undecided), from the reduction
// they need: the one given, or else that by the five parts of pi/2 below 2^19 and the exact one
// from it on.
[[gnu::noinline]] DecidedSineCosine later_steps(double x, DecidedSineCosine result, bool want_sine,
                                                bool want_cosine,
                                                std::optional<Reduction> accurate) {
    const bool sine_left = want_sine && !result.sine;
    const bool cosine_left = want_cosine && !result.cosine;
    if (!sine_left && !cosine_left)
        return result;
    if (!accurate) {
        accurate = std::fabs(x) < LIMIT ? accurate_reduction(x) : wide_reduction(x);
        if (!accurate)
            return result;
    }
    const SineCosine second = accurate_evaluation(*accurate);
    if (sine_left && !(result.sine = nearest_if_decided(second.sine)))
        result.sine = precise_nearest(x, Trigonometric::sine);
    if (cosine_left && !(result.cosine = nearest_if_decided(second.cosine)))
        result.cosine = precise_nearest(x, Trigonometric::cosine);
    return result;
}

// |x| >= 2^19 where reduce_to_steps refuses x, by the exact reduction, which serves the first two
// steps alike.
[[gnu::noinline]] DecidedSineCosine exactly_reduced_steps(double x, bool want_sine,
                                                          bool want_cosine) {
    const std::optional<Reduction> reduction = wide_reduction(x);
    if (!reduction)
        return {};
    const SineCosine quick = quick_evaluation(*reduction);
    DecidedSineCosine result;
    if (want_sine)
        result.sine = nearest_if_decided(quick.sine);
    if (want_cosine)
        result.cosine = nearest_if_decided(quick.cosine);
    return later_steps(x, result, want_sine, want_cosine, reduction);
}

// The results that need no evaluation: NaN for NaN and the infinities, and below 2^-27,
// sin x = x - x^3/6 + ... within a quarter of the gap below |x| (so it rounds to x, and keeps
// the sign of a zero) and cos x = 1 - x^2/2 + ... above 1 - 2^-55 (so it rounds to 1).
std::optional<SineAndCosine> without_evaluation(double x) {
    if (!std::isfinite(x))
        return SineAndCosine{x - x, x - x};
    if (std::fabs(x) < SMALL)
        return SineAndCosine{x, 1.0};
    return std::nullopt;
}

// The reduction of the first step for every finite |x| >= 2^-27: below 2^19 by the parts of
// pi/128, from it on by reduce_to_steps; empty for the other arguments and where reduce_to_steps
// refuses x.
template <typename Product>
INLINED_INTO_CALLER std::optional<TurnReduction> first_turn_reduction(Product way, double x) {
    const double magnitude = std::fabs(x);
    if (magnitude < LIMIT) {
        if (magnitude < SMALL)
            return std::nullopt;
        return turn_reduction(way, x);
    }
    if (const std::optional<StepReduction> steps = reduce_to_steps(x))
        return large_turn_reduction(way, *steps);
    return std::nullopt;
}

// What the first step leaves: the special values and the later steps, from the reduction they
// need (below 2^19, that by the five parts of pi/2; from it on the exact one, whose own first
// step comes first where reduce_to_steps refused x, so that the first step was not tried).
[[gnu::noinline]] DecidedSineCosine beyond_first_step(double x, DecidedSineCosine decided,
                                                      bool want_sine, bool want_cosine,
                                                      bool tried) {
    if (const std::optional<SineAndCosine> known = without_evaluation(x))
        return {known->sine, known->cosine};
    if (tried || std::fabs(x) < LIMIT)
        return later_steps(x, decided, want_sine, want_cosine, std::nullopt);
    return exactly_reduced_steps(x, want_sine, want_cosine);
}

// Undecided results are passed on as UNDECIDED: an std::optional<double> returned through memory
// costs more than a third of the first step.
double or_undecided(const std::optional<double>& value) {
    return value.value_or(UNDECIDED);
}

// sin x, or where COSINE cos x, beyond the first step.
template <bool COSINE> [[gnu::noinline]] double one_beyond_first_step(double x, bool tried) {
    const DecidedSineCosine decided = beyond_first_step(x, {}, !COSINE, COSINE, tried);
    return or_undecided(COSINE ? decided.cosine : decided.sine);
}

[[gnu::noinline]] SineAndCosine
sine_and_cosine_beyond_first_step(double x, DecidedSineCosine decided, bool tried) {
    const DecidedSineCosine result = beyond_first_step(x, decided, true, true, tried);
    return {or_undecided(result.sine), or_undecided(result.cosine)};
}

// The first step inline, everything else out of line: sin x, or where COSINE cos x.
template <bool COSINE, typename Product>
INLINED_INTO_CALLER double sine_or_cosine_by(Product way, double x) {
    const std::optional<TurnReduction> reduction = first_turn_reduction(way, x);
    if (reduction) {
        const Approximation approximation =
            COSINE ? turn_cosine(way, *reduction) : turn_sine(way, *reduction);
        if (const std::optional<double> value = turn_nearest(approximation, *reduction))
            return *value;
    }
    return one_beyond_first_step<COSINE>(x, reduction.has_value());
}

template <typename Product> INLINED_INTO_CALLER SineAndCosine sin_cos_by(Product way, double x) {
    DecidedSineCosine decided;
    const std::optional<TurnReduction> reduction = first_turn_reduction(way, x);
    if (reduction) {
        decided.sine = turn_nearest(turn_sine(way, *reduction), *reduction);
        decided.cosine = turn_nearest(turn_cosine(way, *reduction), *reduction);
        if (decided.sine && decided.cosine)
            return SineAndCosine{*decided.sine, *decided.cosine};
    }
    return sine_and_cosine_beyond_first_step(x, decided, reduction.has_value());
}

// The first step's approximations, below 2^19 and from it on.
template <typename Product>
INLINED_INTO_CALLER SineCosine quick_approximation_by(Product way, double x) {
    if (std::fabs(x) < LIMIT) {
        const TurnReduction reduction = turn_reduction(way, x);
        return {turn_sine(way, reduction), turn_cosine(way, reduction)};
    }
    if (const std::optional<StepReduction> steps = reduce_to_steps(x)) {
        const TurnReduction reduction = large_turn_reduction(way, *steps);
        return {turn_sine(way, reduction), turn_cosine(way, reduction)};
    }
    const std::optional<Reduction> reduction = wide_reduction(x);
    return reduction ? quick_evaluation(*reduction) : undecided();
}

// Each way, its results NaN where undecided for a finite x.
double separate_sine(double x) {
    return sine_or_cosine_by<false>(DekkerProduct{}, x);
}
double separate_cosine(double x) {
    return sine_or_cosine_by<true>(DekkerProduct{}, x);
}
SineAndCosine separate_sine_and_cosine(double x) {
    return sin_cos_by(DekkerProduct{}, x);
}
SineCosine separate_quick_approximation(double x) {
    return quick_approximation_by(DekkerProduct{}, x);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET double fused_sine(double x) {
    return sine_or_cosine_by<false>(FusedProduct{}, x);
}
FUSED_MULTIPLY_ADD_TARGET double fused_cosine(double x) {
    return sine_or_cosine_by<true>(FusedProduct{}, x);
}
FUSED_MULTIPLY_ADD_TARGET SineAndCosine fused_sine_and_cosine(double x) {
    return sin_cos_by(FusedProduct{}, x);
}
FUSED_MULTIPLY_ADD_TARGET SineCosine fused_quick_approximation(double x) {
    return quick_approximation_by(FusedProduct{}, x);
}
#endif

// The fused way where this processor has it (FUSED_MULTIPLY_ADD, found at start; before that
// Dekker's, with the same results).
INLINED_INTO_CALLER double sine_here(double x) {
    return THIS_PROCESSORS_WAY(separate_sine, fused_sine, x);
}

INLINED_INTO_CALLER double cosine_here(double x) {
    return THIS_PROCESSORS_WAY(separate_cosine, fused_cosine, x);
}

INLINED_INTO_CALLER SineAndCosine sine_and_cosine_here(double x) {
    return THIS_PROCESSORS_WAY(separate_sine_and_cosine, fused_sine_and_cosine, x);
}

std::optional<SineAndCosine> both_decided(SineAndCosine both, double x) {
    if (is_undecided(both.sine, x) || is_undecided(both.cosine, x))
        return std::nullopt;
    return both;
}

template <double (*sine)(double)> std::optional<double> fast_sine_by(double x) {
    return decided_unless_nan(sine(x), x);
}
template <double (*cosine)(double)> std::optional<double> fast_cosine_by(double x) {
    return decided_unless_nan(cosine(x), x);
}
template <SineAndCosine (*both)(double)> std::optional<SineAndCosine> fast_sin_cos_by(double x) {
    return both_decided(both(x), x);
}

} // namespace

const SineCosineWay SEPARATE_SINE_COSINE{
    fast_sine_by<separate_sine>, fast_cosine_by<separate_cosine>,
    fast_sin_cos_by<separate_sine_and_cosine>, separate_quick_approximation};
#if TAVRIN_HAS_FUSED_PATH
const SineCosineWay FUSED_SINE_COSINE{fast_sine_by<fused_sine>, fast_cosine_by<fused_cosine>,
                                      fast_sin_cos_by<fused_sine_and_cosine>,
                                      fused_quick_approximation};
#endif

SineCosine quick_sin_cos_approximation(double x) {
    return THIS_PROCESSORS_WAY(separate_quick_approximation, fused_quick_approximation, x);
}

SineCosine sin_cos_approximation(double x) {
    if (std::fabs(x) < LIMIT)
        return accurate_evaluation(accurate_reduction(x));
    const std::optional<Reduction> reduction = wide_reduction(x);
    return reduction ? accurate_evaluation(*reduction) : undecided();
}

std::optional<double> fast_sin(double x) {
    return decided_unless_nan(sine_here(x), x);
}

std::optional<double> fast_cos(double x) {
    return decided_unless_nan(cosine_here(x), x);
}

std::optional<SineAndCosine> fast_sin_cos(double x) {
    return both_decided(sine_and_cosine_here(x), x);
}

SineAndCosine nearest_sin_cos(double x) {
    const SineAndCosine both = sine_and_cosine_here(x);
    if (!std::isfinite(x))
        return both;
    return {std::isnan(both.sine) ? mpfr_nearest(mpfr_sin, x) : both.sine,
            std::isnan(both.cosine) ? mpfr_nearest(mpfr_cos, x) : both.cosine};
}

double nearest_sin(double x) {
    const double value = sine_here(x);
    if (!is_undecided(value, x))
        return value;
    return mpfr_nearest(mpfr_sin, x);
}

double nearest_cos(double x) {
    const double value = cosine_here(x);
    if (!is_undecided(value, x))
        return value;
    return mpfr_nearest(mpfr_cos, x);
}

} // namespace tavrin
