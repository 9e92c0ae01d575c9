#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "binary64_math/decided_rounding.h"
#include "binary64_math/double_double.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/reduction.h"
#include "binary64_math/rounding_test.h"
#include "binary64_math/tabled_angles.h"

// The first step of sin x and cos x, all in binary64 but for exact products and sums, written once
// for both ways of fusing products (fused_product.h): Dekker's, on every processor, and the fused
// multiply-add's, where the processor has it. Each multiply_add below rounds twice in Dekker's way
// and once in the fused one, and the bounds count both roundings of Dekker's way at the magnitude
// bound of the sum, which bounds the one rounding of the fused way too; the exact parts (the
// reduction, the products by Product::of) are the same in both. The two ways may differ in their
// last bits, but both stay inside the one bound, and what the rounding test decides from either is
// the same binary64.

namespace tavrin {

// x = k * pi/128 + t, |t| <= pi/256 (plus a little), and sin x, cos x from the sine and cosine of
// i * pi/128 (i = k mod 256, tabled for the whole turn, so that no branch depends on the quadrant)
// and of t. Below 2^19, pi/128 = C1 + C2 + C3 + C4 to 2^-147: C1 to C3 have 28 significant bits or
// fewer, so k * Ci is exact for |k| < 2^25 (here |k| < 2^24.4). Where x - k * C1 - k * C2 has
// cancelled below 2^-20, the rest beyond C3 is taken as D4 + D5 instead, to 2^-174.3, D4 with 25
// significant bits (so k * D4 is exact too). From 2^19 on, t = fraction * pi/128 from
// reduce_to_steps, with pi/128 as a double-double.
inline constexpr double TURN_LIMIT = 0x1p19;
inline constexpr double PI_OVER_128_1 = 0x1.921fb54p-6;
inline constexpr double PI_OVER_128_2 = 0x1.10b461p-36;
inline constexpr double PI_OVER_128_3 = 0x1.a62633p-64;
inline constexpr double PI_OVER_128_4 = 0x1.45c06e0e68948p-92;
inline constexpr double PI_OVER_128_4_HEAD = 0x1.45c06ep-92;
inline constexpr double PI_OVER_128_4_TAIL = 0x1.cd129024e088ap-121;
inline constexpr DoubleDouble PI_OVER_128{0x1.921fb54442d18p-6, 0x1.1a62633145c07p-60}; // 2^-107
inline constexpr double ONE_HUNDRED_TWENTY_EIGHT_OVER_PI = 0x1.45f306dc9c883p+5;
inline constexpr double CANCELLED = 0x1p-20;

// t = t_hi + t_lo with an absolute error bound, and the parts of its sine and cosine beyond t and
// 1 in binary64: for |t| <= 2^-6.3, sin t - t = t^3 P(t^2) below 2^-15.3 |t| (rounding errors
// below 2^-66 |t|, truncation below 2^-88 |t|) and cos t - 1 = t^2 Q(t^2) - t_hi t_lo below
// 2^-13.6 (rounding errors below 2^-66, the square's rounding the largest; truncation below
// 2^-85).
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
// 29 * pi/128, by the same search), and t = x for k = 0. Plain sums and exact products: the same
// in both ways.
inline DoubleDouble cancelled_turn_remainder(double k, DoubleDouble head, double& error) {
    const DoubleDouble c = fast_two_sum(k * PI_OVER_128_3, k * PI_OVER_128_4_HEAD);
    const double fifth = k * PI_OVER_128_4_TAIL;
    const double c_lo = c.lo + fifth;
    const DoubleDouble s = two_sum(head.hi, -c.hi);
    const double rest = (s.lo + head.lo) - c_lo;
    error = 0x1p-51 * (std::fabs(s.lo) + std::fabs(head.lo) + std::fabs(c.lo) + std::fabs(fifth)) +
            0x1p-149;
    return fast_two_sum(s.hi, rest);
}

// The polynomials of t (see TurnReduction), each multiply_add counted as two roundings.
template <typename Product>
INLINED_INTO_CALLER TurnReduction turn_parts(Product, std::size_t index, DoubleDouble t,
                                             double error) {
    TurnReduction reduction;
    reduction.index = index;
    reduction.error = error;
    reduction.t_hi = t.hi;
    reduction.t_lo = t.lo;
    const double square = t.hi * t.hi;
    double p = Product::multiply_add(INVERSE_FACTORIAL_9, square, -INVERSE_FACTORIAL_7);
    p = Product::multiply_add(p, square, INVERSE_FACTORIAL_5.hi);
    p = Product::multiply_add(p, square, -INVERSE_FACTORIAL_3.hi);
    reduction.sine_tail = t.hi * square * p;
    double q = Product::multiply_add(INVERSE_FACTORIAL_8, square, -INVERSE_FACTORIAL_6);
    q = Product::multiply_add(q, square, INVERSE_FACTORIAL_4.hi);
    q = Product::multiply_add(q, square, -0.5);
    reduction.cosine_minus_one = Product::multiply_add(square, q, -(t.hi * t.lo));
    return reduction;
}

// |x| < 2^19.
template <typename Product>
INLINED_INTO_CALLER TurnReduction turn_reduction(Product way, double x) {
    const double k = nearest_integer(x * ONE_HUNDRED_TWENTY_EIGHT_OVER_PI);
    // x - k * C1 exact by Sterbenz's lemma (or k = 0), k * C2 and k * C3 exact, the sum of the
    // first two exact by two_sum; the low part rounded twice and k * C4 once, each within 2^-53
    // of the sum so far (below |head.lo| + |k * C3| + |k * C4| < 2^-59.3 + 2^-38.9 + 2^-67.1, as
    // |head.hi| <= 2^-6.3 and |k| < 2^24.4), 2^-89.9 in all with the |k| * 2^-147 beyond C4. The
    // last sum is exact by fast_two_sum: |head.hi| >= 2^-20 exceeds the rest.
    const DoubleDouble head = two_sum(x - k * PI_OVER_128_1, -k * PI_OVER_128_2);
    DoubleDouble t;
    double error = 0x1.2p-90;
    if (std::fabs(head.hi) < CANCELLED)
        t = cancelled_turn_remainder(k, head, error);
    else
        t = fast_two_sum(head.hi, (head.lo - k * PI_OVER_128_3) - k * PI_OVER_128_4);
    return turn_parts(way, static_cast<std::size_t>(static_cast<long long>(k) & (TURN_STEPS - 1)),
                      t, error);
}

// |x| >= 2^19, from reduce_to_steps (fraction f within 2^-97 of itself, |f| <= 1/2 plus a
// little): t = f * pi/128 = f.hi * C.hi exactly (Product::of) + [f.hi * C.lo + f.lo * C.hi],
// the bracket (below 2^-51.8 |t|) rounded three times and its sum with the product's low part
// once, f.lo * C.lo (below 2^-107 |t|) and the 2^-107 of pi/128 left out: t within 2^-102.8 of
// itself, and with f's error, within 2^-96.9 of it. The last sum is exact by fast_two_sum.
template <typename Product>
INLINED_INTO_CALLER TurnReduction large_turn_reduction(Product way, const StepReduction& steps) {
    const DoubleDouble f = steps.fraction;
    const DoubleDouble product = Product::of(f.hi, PI_OVER_128.hi);
    const double cross = Product::multiply_add(f.hi, PI_OVER_128.lo, f.lo * PI_OVER_128.hi);
    const DoubleDouble t = fast_two_sum(product.hi, product.lo + cross);
    return turn_parts(way, static_cast<std::size_t>(steps.step), t, 0x1p-96 * std::fabs(t.hi));
}

// A power of two at least 1/|v| for a normal v.
inline double inverse_bound(double v) {
    const std::uint64_t biased = (std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff;
    return std::bit_cast<double>((2046 - biased) << 52);
}

// sin(a + t) = sin a + cos a * t_hi + [cos a (t_lo + sin t - t) + sin a (cos t - 1)] and
// cos(a + t) = cos a - sin a * t_hi + [cos a (cos t - 1) - sin a (t_lo + sin t - t)]: the leading
// sums exact (the product by Product::of, the sum by fast_two_sum: |sin a| >= 2 |cos a * t| or
// sin a = 0, and the same for cos a), the brackets in binary64 with the tables' low parts. With
// M = max(|sin a|, |cos a * t|) (or the same with cos a and sin a), the result is at least M/2.
// The bracket's 9 roundings (each multiply_add counted as two) are below 2^-63.7 M (the largest,
// 2^-66.1 M each, those of the sums near sin a (cos t - 1), below 2^-13.1 M), the errors of
// sin t - t and cos t - 1 add 2^-66.3 M and 2^-64.6 M, and the tables and truncations less than
// 2^-80 M: 2^-63 M in all, 2^-62 of the result, within the 2^-61 below. The error of t moves the
// result by at most as much, within 2 * error * inverse_bound of it.
template <typename Product>
INLINED_INTO_CALLER Approximation turn_sine(Product, const TurnReduction& t) {
    const TabledAngle& a = TURN_ANGLES[t.index];
    const DoubleDouble product = Product::of(a.cosine.hi, t.t_hi);
    const DoubleDouble head = fast_two_sum(a.sine.hi, product.hi);
    const double mixed =
        Product::multiply_add(a.sine.hi, t.cosine_minus_one, a.cosine.hi * (t.t_lo + t.sine_tail));
    const double bracket =
        Product::multiply_add(a.cosine.lo, t.t_hi, (product.lo + a.sine.lo) + mixed);
    const DoubleDouble sine = fast_two_sum(head.hi, head.lo + bracket);
    return {sine, 0x1p-61 + 2.0 * t.error * inverse_bound(sine.hi)};
}

template <typename Product>
INLINED_INTO_CALLER Approximation turn_cosine(Product, const TurnReduction& t) {
    const TabledAngle& a = TURN_ANGLES[t.index];
    const DoubleDouble product = Product::of(a.sine.hi, t.t_hi);
    const DoubleDouble head = fast_two_sum(a.cosine.hi, -product.hi);
    const double mixed = Product::multiply_add(a.cosine.hi, t.cosine_minus_one,
                                               -(a.sine.hi * (t.t_lo + t.sine_tail)));
    const double bracket =
        Product::multiply_add(-a.sine.lo, t.t_hi, (a.cosine.lo - product.lo) + mixed);
    const DoubleDouble cosine = fast_two_sum(head.hi, head.lo + bracket);
    return {cosine, 0x1p-61 + 2.0 * t.error * inverse_bound(cosine.hi)};
}

// The first step's rounding test, inline and short: RN(v) when every real number within twice
// the bound of the value rounds alike (nearest_within: the value's hi is RN(hi + lo), and twice
// its bound, at least 2^-60 relative, is above 2^-104), the bound's own products rounded up by
// the 2^-7 added to the factor. No sine or cosine the first step meets is below 2^-62 in
// magnitude (no binary64 comes nearer a nonzero multiple of pi/2 than about 2^-61), far from the
// subnormal numbers where a relative bound might not hold.
INLINED_INTO_CALLER std::optional<double> first_step_nearest(const Approximation& approximation) {
    const double error =
        0x1.02p+1 * approximation.relative_error * std::fabs(approximation.value.hi);
    return nearest_within(approximation.value, error);
}

// The same test for a result of turn_sine or turn_cosine, with its bound taken apart, so that it
// does not wait for inverse_bound of the result: within 2^-62 |v| (below 2^-61.99 |hi|) from the
// evaluation and t.error from t, twice that below 2^-60 |hi| + 4 t.error, the products and the sum
// rounded up by the 2^-7 added to the factors.
INLINED_INTO_CALLER std::optional<double> turn_nearest(const Approximation& approximation,
                                                       const TurnReduction& t) {
    const double error = 0x1.02p-60 * std::fabs(approximation.value.hi) + 0x1.02p+2 * t.error;
    return nearest_within(approximation.value, error);
}

} // namespace tavrin
