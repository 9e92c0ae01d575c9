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
#include "binary64_math/rounding_test.h"
#include "binary64_math/tabled_angles.h"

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
// on, both start from the exact reduction.
constexpr double LIMIT = 0x1p19;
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

// A power of two at least 1/|v| for a normal v.
double inverse_bound(double v) {
    const std::uint64_t biased = (std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff;
    return std::bit_cast<double>((2046 - biased) << 52);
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

// The first step below 2^19: x = k * pi/128 + t, |t| <= pi/256 (plus a little), and sin x,
// cos x from the sine and cosine of i * pi/128 (i = k mod 256, tabled for the whole turn, so that
// no branch depends on the quadrant) and of t. pi/128 = C1 + C2 + C3 + C4 to 2^-147: C1 to C3
// have 28 significant bits or fewer, so k * Ci is exact for |k| < 2^25 (here |k| < 2^24.4).
// Where x - k * C1 - k * C2 has cancelled below 2^-20, the rest beyond C3 is taken as D4 + D5
// instead, to 2^-174.3, D4 with 25 significant bits (so k * D4 is exact too).
constexpr double PI_OVER_128_1 = 0x1.921fb54p-6;
constexpr double PI_OVER_128_2 = 0x1.10b461p-36;
constexpr double PI_OVER_128_3 = 0x1.a62633p-64;
constexpr double PI_OVER_128_4 = 0x1.45c06e0e68948p-92;
constexpr double PI_OVER_128_4_HEAD = 0x1.45c06ep-92;
constexpr double PI_OVER_128_4_TAIL = 0x1.cd129024e088ap-121;
constexpr double ONE_HUNDRED_TWENTY_EIGHT_OVER_PI = 0x1.45f306dc9c883p+5;
constexpr double CANCELLED = 0x1p-20;

// t = t_hi + t_lo with an absolute error bound, and the parts of its sine and cosine beyond t
// and 1 in binary64: for |t| <= 2^-6.3, sin t - t = t^3 P(t^2) below 2^-15.3 |t| (rounding
// errors below 2^-66 |t|, truncation below 2^-88 |t|) and cos t - 1 = t^2 Q(t^2) - t_hi t_lo
// below 2^-13.6 (rounding errors below 2^-66, the square's rounding the largest; truncation
// below 2^-85).
struct TurnReduction {
    std::size_t index = 0;
    double t_hi = 0.0;
    double t_lo = 0.0;
    double error = 0.0;
    double sine_tail = 0.0;
    double cosine_minus_one = 0.0;
};

// t where x - k * C1 - k * C2 = head has cancelled (|head.hi| < 2^-20), as beside a multiple of
// pi/2, where sin x or cos x is about t and needs t to within a small part of itself. Beside the
// head's chain, k * (C3 + D4 + D5) = c.hi + c_lo: k * C3 + k * D4 exact by fast_two_sum
// (|k * C3| > |k * D4|), its low part and k * D5 added with two roundings; then head.hi - c.hi
// exact by two_sum, and the low parts added with two roundings more: the four within 2^-51 of
// the sum S of the magnitudes below, and |k| < 2^24.4 times the 2^-174.3 beyond D5. Beside a
// nonzero multiple of pi/2, where the cancellation is deepest, |head.hi| and |c.hi| are below
// 2^-38.8 (about k * C3), so S < 2^-90.9 and the error is below 2^-141.8. No binary64 below 2^19
// comes nearer a nonzero multiple of pi/2 than 2^-60.487 (0x1.6c6cbc45dc8dep+5, beside
// 29 * pi/2, found by going through every multiple below 2^19 with MPFR), so the error stays
// below 2^-81 of t there, and the first step's bound, relative to the result, holds. The last
// sum is exact by fast_two_sum: |rest| < 2^-73.9 + ulp(s.hi) / 2, while no binary64 below 2^19
// comes nearer any other nonzero multiple of pi/128 than 2^-66.487 (0x1.6c6cbc45dc8dep-1, beside
// 29 * pi/128, by the same search), and t = x for k = 0.
DoubleDouble cancelled_turn_remainder(double k, DoubleDouble head, double& error) {
    const DoubleDouble c = fast_two_sum(k * PI_OVER_128_3, k * PI_OVER_128_4_HEAD);
    const double fifth = k * PI_OVER_128_4_TAIL;
    const double c_lo = c.lo + fifth;
    const DoubleDouble s = two_sum(head.hi, -c.hi);
    const double rest = (s.lo + head.lo) - c_lo;
    error = 0x1p-51 * (std::fabs(s.lo) + std::fabs(head.lo) + std::fabs(c.lo) + std::fabs(fifth)) +
            0x1p-149;
    return fast_two_sum(s.hi, rest);
}

[[gnu::always_inline]] inline TurnReduction turn_reduction(double x) {
    const double k = nearest_integer(x * ONE_HUNDRED_TWENTY_EIGHT_OVER_PI);
    // x - k * C1 exact by Sterbenz's lemma (or k = 0), k * C2 and k * C3 exact, the sum of the
    // first two exact by two_sum; the low part rounded twice and k * C4 once, each within 2^-53
    // of the sum so far; |k| < 2^24.4 times the 2^-147 beyond C4.
    const DoubleDouble head = two_sum(x - k * PI_OVER_128_1, -k * PI_OVER_128_2);
    TurnReduction reduction;
    DoubleDouble t;
    if (std::fabs(head.hi) < CANCELLED) {
        t = cancelled_turn_remainder(k, head, reduction.error);
    } else {
        const double third = k * PI_OVER_128_3;
        const double fourth = k * PI_OVER_128_4;
        t = two_sum(head.hi, (head.lo - third) - fourth);
        reduction.error =
            0x1p-51 * (std::fabs(head.lo) + std::fabs(third) + std::fabs(fourth)) + 0x1p-122;
    }
    reduction.index = static_cast<std::size_t>(static_cast<long long>(k) & (TURN_STEPS - 1));
    reduction.t_hi = t.hi;
    reduction.t_lo = t.lo;
    const double square = t.hi * t.hi;
    double p = INVERSE_FACTORIAL_9;
    p = p * square - INVERSE_FACTORIAL_7;
    p = p * square + INVERSE_FACTORIAL_5.hi;
    p = p * square - INVERSE_FACTORIAL_3.hi;
    reduction.sine_tail = t.hi * square * p;
    double q = INVERSE_FACTORIAL_8;
    q = q * square - INVERSE_FACTORIAL_6;
    q = q * square + INVERSE_FACTORIAL_4.hi;
    q = q * square - 0.5;
    reduction.cosine_minus_one = square * q - t.hi * t.lo;
    return reduction;
}

// sin(a + t) = sin a + cos a * t_hi + [cos a (t_lo + sin t - t) + sin a (cos t - 1)] and
// cos(a + t) = cos a - sin a * t_hi + [cos a (cos t - 1) - sin a (t_lo + sin t - t)]: the leading
// sums exact (the product by two_product, the sum by fast_two_sum: |sin a| >= 2 |cos a * t| or
// sin a = 0, and the same for cos a), the brackets in binary64 with the tables' low parts. With
// M = max(|sin a|, |cos a * t|) (or the same with cos a and sin a), the result is at least M/2.
// The bracket's 9 roundings are below 2^-63.7 M (the largest, 2^-66.1 M each, those of the sums
// near sin a (cos t - 1), below 2^-13.1 M), the errors of sin t - t and cos t - 1 add 2^-66.3 M
// and 2^-64.6 M, and the tables and truncations less than 2^-80 M: 2^-63 M in all, 2^-62 of the
// result, within the 2^-61 below. The error of t moves the result by at most as much, within
// 2 * error * inverse_bound of it.
[[gnu::always_inline]] inline Approximation turn_sine(const TurnReduction& t) {
    const TabledAngle& a = TURN_ANGLES[t.index];
    const DoubleDouble product = two_product(a.cosine.hi, t.t_hi);
    const DoubleDouble head = fast_two_sum(a.sine.hi, product.hi);
    const DoubleDouble sine = fast_two_sum(
        head.hi,
        head.lo + ((product.lo + a.sine.lo) +
                   (a.cosine.hi * (t.t_lo + t.sine_tail) + a.sine.hi * t.cosine_minus_one) +
                   a.cosine.lo * t.t_hi));
    return {sine, 0x1p-61 + 2.0 * t.error * inverse_bound(sine.hi)};
}

[[gnu::always_inline]] inline Approximation turn_cosine(const TurnReduction& t) {
    const TabledAngle& a = TURN_ANGLES[t.index];
    const DoubleDouble product = two_product(a.sine.hi, t.t_hi);
    const DoubleDouble head = fast_two_sum(a.cosine.hi, -product.hi);
    const DoubleDouble cosine = fast_two_sum(
        head.hi,
        head.lo + ((a.cosine.lo - product.lo) +
                   (a.cosine.hi * t.cosine_minus_one - a.sine.hi * (t.t_lo + t.sine_tail)) -
                   a.sine.lo * t.t_hi));
    return {cosine, 0x1p-61 + 2.0 * t.error * inverse_bound(cosine.hi)};
}

// The first step's rounding test, inline and short: RN(v) when every real number within twice
// the bound of the value rounds alike (nearest_within: the value's hi is RN(hi + lo), and twice
// its bound, at least 2^-60 relative, is above 2^-104), the bound's own products rounded up by
// the 2^-7 added to the factor. Below 2^19 no sine or cosine the first step meets is below
// 2^-61 in magnitude, far from the subnormal numbers where a relative bound might not hold.
std::optional<double> first_step_nearest(const Approximation& approximation) {
    const double error =
        0x1.02p+1 * approximation.relative_error * std::fabs(approximation.value.hi);
    return nearest_within(approximation.value, error);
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

// The first step from the exact reduction (|x| >= 2^19), by the table of j/64.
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
// they need: the one given, or below 2^19 that by the five parts of pi/2.
[[gnu::noinline]] DecidedSineCosine later_steps(double x, DecidedSineCosine result, bool want_sine,
                                                bool want_cosine,
                                                std::optional<Reduction> accurate) {
    const bool sine_left = want_sine && !result.sine;
    const bool cosine_left = want_cosine && !result.cosine;
    if (!sine_left && !cosine_left)
        return result;
    if (!accurate)
        accurate = accurate_reduction(x);
    const SineCosine second = accurate_evaluation(*accurate);
    if (sine_left && !(result.sine = nearest_if_decided(second.sine)))
        result.sine = precise_nearest(x, Trigonometric::sine);
    if (cosine_left && !(result.cosine = nearest_if_decided(second.cosine)))
        result.cosine = precise_nearest(x, Trigonometric::cosine);
    return result;
}

// |x| >= 2^19, by the exact reduction, which serves the first two steps alike.
[[gnu::noinline]] DecidedSineCosine large_argument_steps(double x, bool want_sine,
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
    if ((want_sine && !result.sine) || (want_cosine && !result.cosine))
        return later_steps(x, result, want_sine, want_cosine, reduction);
    return result;
}

DecidedSineCosine nearest_by_steps(double x, bool want_sine, bool want_cosine) {
    if (!(std::fabs(x) < LIMIT))
        return large_argument_steps(x, want_sine, want_cosine);
    DecidedSineCosine result;
    const TurnReduction reduction = turn_reduction(x);
    if (want_sine)
        result.sine = first_step_nearest(turn_sine(reduction));
    if (want_cosine)
        result.cosine = first_step_nearest(turn_cosine(reduction));
    if ((want_sine && !result.sine) || (want_cosine && !result.cosine))
        return later_steps(x, result, want_sine, want_cosine, std::nullopt);
    return result;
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

// sin x alone, and cos x alone: the first step inline, the others out of line (the special
// values among them). The first step's result is passed on as a plain binary64, NaN when
// undecided (no sine or cosine of a finite argument is NaN), which keeps it in a register.
[[gnu::noinline]] std::optional<double> sine_by_later_steps(double x) {
    if (std::fabs(x) < LIMIT && !(std::fabs(x) < SMALL))
        return later_steps(x, {}, true, false, std::nullopt).sine;
    if (const std::optional<SineAndCosine> known = without_evaluation(x))
        return known->sine;
    return large_argument_steps(x, true, false).sine;
}

[[gnu::noinline]] std::optional<double> cosine_by_later_steps(double x) {
    if (std::fabs(x) < LIMIT && !(std::fabs(x) < SMALL))
        return later_steps(x, {}, false, true, std::nullopt).cosine;
    if (const std::optional<SineAndCosine> known = without_evaluation(x))
        return known->cosine;
    return large_argument_steps(x, false, true).cosine;
}

double nearest_or_nan(const Approximation& approximation) {
    return first_step_nearest(approximation).value_or(std::numeric_limits<double>::quiet_NaN());
}

inline std::optional<double> sine_by_steps(double x) {
    const double value = std::fabs(x) < LIMIT && !(std::fabs(x) < SMALL)
                             ? nearest_or_nan(turn_sine(turn_reduction(x)))
                             : std::numeric_limits<double>::quiet_NaN();
    if (!std::isnan(value))
        return value;
    return sine_by_later_steps(x);
}

inline std::optional<double> cosine_by_steps(double x) {
    const double value = std::fabs(x) < LIMIT && !(std::fabs(x) < SMALL)
                             ? nearest_or_nan(turn_cosine(turn_reduction(x)))
                             : std::numeric_limits<double>::quiet_NaN();
    if (!std::isnan(value))
        return value;
    return cosine_by_later_steps(x);
}

} // namespace

SineCosine quick_sin_cos_approximation(double x) {
    if (std::fabs(x) < LIMIT) {
        const TurnReduction reduction = turn_reduction(x);
        return {turn_sine(reduction), turn_cosine(reduction)};
    }
    const std::optional<Reduction> reduction = wide_reduction(x);
    return reduction ? quick_evaluation(*reduction) : undecided();
}

SineCosine sin_cos_approximation(double x) {
    if (std::fabs(x) < LIMIT)
        return accurate_evaluation(accurate_reduction(x));
    const std::optional<Reduction> reduction = wide_reduction(x);
    return reduction ? accurate_evaluation(*reduction) : undecided();
}

std::optional<double> fast_sin(double x) {
    return sine_by_steps(x);
}

std::optional<double> fast_cos(double x) {
    return cosine_by_steps(x);
}

std::optional<SineAndCosine> fast_sin_cos(double x) {
    if (std::fabs(x) < LIMIT && !(std::fabs(x) < SMALL)) {
        const TurnReduction reduction = turn_reduction(x);
        const std::optional<double> sine = first_step_nearest(turn_sine(reduction));
        const std::optional<double> cosine = first_step_nearest(turn_cosine(reduction));
        if (sine && cosine)
            return SineAndCosine{*sine, *cosine};
    } else if (const std::optional<SineAndCosine> known = without_evaluation(x)) {
        return known;
    }
    const DecidedSineCosine decided = nearest_by_steps(x, true, true);
    if (!decided.sine || !decided.cosine)
        return std::nullopt;
    return SineAndCosine{*decided.sine, *decided.cosine};
}

SineAndCosine nearest_sin_cos(double x) {
    if (const std::optional<SineAndCosine> both = fast_sin_cos(x))
        return *both;
    const DecidedSineCosine decided = nearest_by_steps(x, true, true);
    return {decided.sine ? *decided.sine : mpfr_nearest(mpfr_sin, x),
            decided.cosine ? *decided.cosine : mpfr_nearest(mpfr_cos, x)};
}

double nearest_sin(double x) {
    if (const std::optional<double> value = sine_by_steps(x))
        return *value;
    return mpfr_nearest(mpfr_sin, x);
}

double nearest_cos(double x) {
    if (const std::optional<double> value = cosine_by_steps(x))
        return *value;
    return mpfr_nearest(mpfr_cos, x);
}

} // namespace tavrin
