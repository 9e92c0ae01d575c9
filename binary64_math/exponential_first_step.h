#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "binary64_math/double_double.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/leading_bits.h"
#include "binary64_math/powers_of_two_table.h"

// The first step of e^x, all in binary64 but for exact products and sums, written once for both
// ways of fusing products (fused_product.h): Dekker's, on every processor, and the fused
// multiply-add's, where the processor has it. The two may differ in their last bits, but both stay
// inside the one error bound below (each operation that the fused way rounds once, Dekker's way
// rounds twice, and the bound counts both roundings); what the rounding test decides from either
// is RN(e^x), the same binary64.

namespace tavrin {

// z = k * ln2 / 128 + r with |r| <= ln2 / 256 (plus a little: k is an integer within 0.5 + 2^-35
// of z.hi * 128 / ln2, |k| < 2^18); e^z = 2^(k div 128) * 2^((k mod 128) / 128) * e^r.
inline constexpr double STEPS_OVER_LN2 = 0x1.71547652b82fep+7; // 128 / ln2, any nearby value works
// ln2 / 128 = L1 + L2 + L3: L1 has 35 significant bits, so that k * L1 is exact for |k| < 2^18;
// the three parts hold ln2 / 128 to about 2^-150 relative.
inline constexpr double LN2_OVER_STEPS_1 = 0x1.62e42fefcp-8;
inline constexpr double LN2_OVER_STEPS_2 = -0x1.c610ca86c3899p-44;
inline constexpr double LN2_OVER_STEPS_3 = 0x1.803f2f6af40f3p-99;

// t * r for t in [1, 2) and |r| < 2^-8, as head + rest: the head a binary64 number below t in
// magnitude (so that t + head is a fast two-sum), the rest below 2^-32 and within 2^-84 absolute
// of the remainder. Dekker's way cuts both factors by masking their bits (so no contraction can
// touch the exact parts): a 26-bit head of t times the 27-bit head of r and times the 26-bit rest
// of r are exact, and the rest of t (below 2^-25) times r rounds by 2^-87, their sum by 2^-85.
// The fused way gives RN(t * r) and its exact error.
INLINED_INTO_CALLER DoubleDouble table_product(DekkerProduct, double t, double r) {
    const double t_head = leading_bits(t, 26);
    const double r_head = leading_bits(r, 27);
    return {t_head * r_head, t_head * (r - r_head) + (t - t_head) * r};
}
#if TAVRIN_HAS_FUSED_PATH
INLINED_INTO_CALLER DoubleDouble table_product(FusedProduct, double t, double r) {
    return FusedProduct::of(t, r);
}
#endif

// e^z / 2^exponent as the unnormalized sum value.hi + value.lo, |value.lo| < 2^-17.9 value.hi.
struct FirstStep {
    DoubleDouble value;
    int exponent = 0;
};

// Its error, relative to the sum (and to e^z / 2^exponent): 2^-67.78 in either way (see below),
// rounded up.
inline constexpr double FIRST_STEP_ERROR = 0x1.4p-68;

// e^z for |z.hi| <= 746 and |z.lo| <= ulp(z.hi), the value in [0.997, 1.995]. Written for the
// common case z.lo = -0.0, which the compiler drops (x + -0.0 = x for every x).
template <typename Product>
INLINED_INTO_CALLER FirstStep exp_first_step(Product way, double z_hi, double z_lo) {
    // k from the bits of z.hi * 128 / ln2 + 1.5 * 2^52, where the sum rounds away every fraction
    // bit (after the product rounds by at most 2^-36 in Dekker's way).
    constexpr double shift = 0x1.8p52;
    const double shifted = Product::multiply_add(z_hi, STEPS_OVER_LN2, shift);
    const double k_real = shifted - shift;
    const auto k = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(shifted));
    // z.hi - k * L1 is exact, fused or not (k * L1 is, and the difference needs at most 53 bits:
    // its last bit is that of z.hi or of k * L1, at least 2^-61 where k is not 0, its first below
    // 2^-8). With d = z.lo - RN(k * L2) (k * L2 below 2^-25 rounded by 2^-79, the difference by
    // 2^-79 where z.lo is not 0) and k * L3 (below 2^-80.4) left out, r = reduced + d within
    // 2^-77.6 absolute of z - k ln2 / 128: a relative 2^-77.6 on e^z.
    const double reduced = z_hi - k_real * LN2_OVER_STEPS_1;
    const double d = z_lo - k_real * LN2_OVER_STEPS_2;
    // y = RN(reduced + d), |y| <= Y = 0.0027081 (2^-8.528), within 2^-62 of reduced + d.
    const double y = reduced + d;
    // e^r = 1 + r + Q(r), Q(t) = e^t - 1 - t. Q(y) for Q(reduced + d): off by at most
    // (e^Y - 1) 2^-62 < 2^-70.5. Q(y) = y^2 (1/2 + y/3! + y^2/4! + y^3/5! + y^4/6!) + the rest
    // of the Taylor series, below Y^7 / 7! (1 + Y) < 2^-72.0 (the coefficients rounded to
    // binary64 add below 2^-81). Estrin's order, each rounding counted as Dekker's way does it:
    // y^2 within u = 2^-53; inner, near 1/2, within 2^-65 + 2^-54; outer, near 1/4!, within
    // 2^-57 + 2^-69, and y^2 outer (below 2^-21.6) within 2^-74 + 2^-75; their sum, the
    // bracket, within 2^-53 (1 + 2^-11.9) with its own rounding, and q = RN(y^2 bracket)
    // within 2.002u y^2 <= 2^-69.05 of y^2 (...). Q(r) within 2^-68.48 in all.
    const double y2 = y * y;
    const double inner = Product::multiply_add(y, INVERSE_FACTORIAL_3.hi, 0.5);
    const double outer = Product::multiply_add(
        y2, INVERSE_FACTORIAL_6,
        Product::multiply_add(y, INVERSE_FACTORIAL_5.hi, INVERSE_FACTORIAL_4.hi));
    const double q = y2 * Product::multiply_add(y2, outer, inner);
    // T e^r = T.hi + T.hi reduced + [T.hi (d + q) + T.lo (1 + y)], T = 2^((k mod 128) / 128)
    // = T.hi + T.lo within 2^-106 T.hi, T.lo below 2^-53 T.hi, T.lo q (below 2^-71.03 T.hi) left
    // out. T.hi reduced = head + rest (table_product), T.hi + head = sum.hi + sum.lo exactly.
    // Rounded, relative to T.hi: d + q (below 2^-18.0) by 2^-72, T.hi (d + q) by 2^-71 in
    // Dekker's way, its sum with the small parts (below 2^-32, summed within 2^-85) by 2^-71:
    // 2^-69.2 in all with T.lo q and the rest of the product. Together with Q(r) and r, below
    // 2^-67.79 T.hi, and the sum is at least 0.9972 T.hi: 2^-67.78 relative to it, and to T e^r.
    const PowerOfTwoEntry& power = POWERS_OF_TWO[static_cast<std::size_t>(k & 127)];
    const DoubleDouble t = power.value;
    const DoubleDouble product = table_product(way, t.hi, reduced);
    const DoubleDouble sum = fast_two_sum(t.hi, product.hi);
    const double small = (sum.lo + product.lo) + Product::multiply_add(t.lo, y, t.lo);
    const double tail = Product::multiply_add(t.hi, d + q, small);
    return {{sum.hi, tail}, k >> 7};
}

// The rounding test of the first step: RN(v) for v within FIRST_STEP_ERROR of hi + lo, lo below
// 2^-17.9 hi, when the two sums below agree. They bracket v, as lo -+ e round outward of
// lo -+ FIRST_STEP_ERROR |hi + lo|: e = RN(hi * 0x1.8p-68) exceeds that error by more than
// 2^-71.0 hi, which covers the rounding of lo -+ e (u |lo| + u e < 2^-70.9 hi) and of e itself;
// RN is monotonic, so when both sums give one binary64, it is RN(v).
INLINED_INTO_CALLER std::optional<double> first_step_nearest(DoubleDouble value) {
    const double e = value.hi * 0x1.8p-68;
    const double low = value.hi + (value.lo - e);
    const double high = value.hi + (value.lo + e);
    if (low == high)
        return low;
    return std::nullopt;
}

} // namespace tavrin
