#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/double_double.h"
#include "binary64_math/exponential_first_step.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/power_approximation.h"
#include "binary64_math/power_constants.h"
#include "binary64_math/power_logarithm_table.h"

// The first step of the correctly rounded power, e^(y ln x): y ln x in double-double from the
// power's logarithm table, then e^z by the exponential's own first step, written once for both
// ways of fusing products (fused_product.h). Each operation that the fused way rounds once,
// Dekker's way rounds twice, and every bound below counts both roundings, so that it holds for
// either way (and for any contraction of Dekker's); what the rounding test decides from either is
// RN(x^y), the same binary64.

namespace tavrin {

// y ln x as z.hi + z.lo, |z.lo| <= ulp(z.hi) / 2, within error of the exact y ln x where |y ln x|
// >= 2^-56 (so that no product underflows); and for the thresholds of 1, overflow and underflow,
// within 2^-38.9 |z.hi| + 2^-1074 of it for every y (2^-92 beside |ln x| >= 2^-53 is the largest
// part of the error). For a positive finite x other than 1 (subnormals included) and |y| < 2^64.
struct PowerExponent {
    DoubleDouble z;
    double error = 0.0;
};

// a^2 as hi + lo: exactly in the fused way; in Dekker's within 2^-76 a^2 (for a normal a with a
// normal square) at less cost than the exact product: a = a1 + a2, a1 the top 26 bits of a, so
// a1^2 is exact and a^2 = a1^2 + a2 (a1 + a), the last product (about 2^-24 a^2) within two
// roundings.
INLINED_INTO_CALLER DoubleDouble power_log_square(DekkerProduct, double a) {
    const double a1 = std::bit_cast<double>(std::bit_cast<std::uint64_t>(a) & ~0x7ffffffULL);
    const double a2 = a - a1;
    return {a1 * a1, a2 * (a1 + a)};
}
#if TAVRIN_HAS_FUSED_PATH
INLINED_INTO_CALLER DoubleDouble power_log_square(FusedProduct, double a) {
    return FusedProduct::of(a, a);
}
#endif

template <typename Product>
INLINED_INTO_CALLER PowerExponent power_exponent(Product way, double x, double y) {
    using namespace power_constants;
    // x = 2^e * (1 + t) / c: ln x = e ln2 - ln c + ln(1 + t), t = t.hi + t.lo exactly with
    // |t.lo| <= ulp(t.hi) / 2 and |t| <= 2^-8.
    const PowerLogReduction reduction = reduce_for_power_log(x);
    const PowerLogInterval& interval = *reduction.interval;
    const DoubleDouble& t = reduction.t;

    // ln(1 + t) = t - t^2/2 + t^3 P(t), P of degree 5 from the Taylor series: truncation below
    // |t|^9 / 9 <= |t|^3 * 2^-51.1; P, t^3 and their product in binary64 (Dekker's way: every
    // product and sum rounded apart) within a relative 2^-50.4 of t.hi^3 P(t.hi), which is within
    // |t|^3 * 2^-53 of t^3 P(t); with |P| < 0.334, within |t|^3 * 2^-50.3 in all (2^-50.2 with
    // the rounding of the sum below, into which the product is fused). t.hi^2 / 2 within t^2 *
    // 2^-77.
    const double th = t.hi;
    const double t2 = th * th;
    const double p =
        Product::multiply_add(t2 * t2, Product::multiply_add(th, -0.125, 1.0 / 7.0),
                              Product::multiply_add(t2, Product::multiply_add(th, -1.0 / 6.0, 0.2),
                                                    Product::multiply_add(th, -0.25, 1.0 / 3.0)));
    const DoubleDouble square = power_log_square(way, th);

    // The sum. s = e * LN2_HI + hi(-ln c) is exact (multiples of 2^-42 below 2^10); s is 0 or at
    // least 2^-8.4 (|ln c| > 2^-8.4 for c != 1, |e ln2 - ln c| > 0.34 for e != 0), above |t|
    // and above |s + t| > 2^-9.7 > t^2/2 where it is not 0, so the two sums after it are exact
    // in two parts. Their error terms are at most |ln x| * 2^-51.4 (the parts are at most
    // 3 |ln x|); the other low parts are below |e| * 2^-33.9 (e * LN2_MID) and 2^-42.9 (the rest
    // of -ln c, which is not small beside ln x where e = 0: |ln x| may be as small as 2^-9), so
    // the low sum rounds within |ln x| * 2^-92 + 2^-93.5, and the cubic, added last, within
    // |t|^3 * 2^-54.5 more; the dropped part of ln2 is below |ln x| * 2^-100, and that of -ln c
    // (its lo, 0 where c = 1) below 2^-97. In all within |t|^3 * 2^-50 + t^2 * 2^-77 + |ln x| *
    // 2^-91 + 0x1.1p-92, and |low| < 2^-15 |w.hi|
    // (|t^3 P| < 2^-25.5 against |w.hi| > 2^-9.7, or t^2 / 2.9 beside |w.hi| near |t| where s = 0).
    const double exponent = static_cast<double>(reduction.e);
    const double s = exponent * LN2_HI + interval.minus_log_hi;
    const DoubleDouble u = fast_two_sum(s, th);
    const DoubleDouble w = fast_two_sum(u.hi, -0.5 * square.hi);
    const double rest =
        ((u.lo + w.lo) + Product::multiply_add(exponent, LN2_MID, interval.minus_log_mid)) +
        (Product::multiply_add(-th, t.lo, t.lo) - 0.5 * square.lo);
    const double low = Product::multiply_add(t2 * th, p, rest);
    const double ln_error =
        t2 * (std::fabs(th) * 0x1p-50 + 0x1p-77) + (std::fabs(w.hi) * 0x1p-91 + 0x1.1p-92);

    // y ln x = product + y * low within |y| * ln_error, y * w.hi = product exactly (no
    // underflow where |y ln x| >= 2^-56); lo = RN(product.lo + y * low) within (|y * low| +
    // |lo|) * 2^-53, y * low rounded apart in Dekker's way. |lo| < |product.hi|, so the last sum
    // is exact. The error is computed in a few roundings of positive terms, far inside the
    // margin that the rounding test adds to it.
    const DoubleDouble product = Product::of(y, w.hi);
    const double lo = Product::multiply_add(y, low, product.lo);
    const double magnitude = std::fabs(y);
    const double error =
        Product::multiply_add(magnitude, Product::multiply_add(std::fabs(low), 0x1p-53, ln_error),
                              std::fabs(lo) * 0x1p-53);
    return {fast_two_sum(product.hi, lo), error};
}

// The rounding test of the power's first step, for v = e^(y ln x) / 2^exponent: two binary64
// numbers, below <= RN(v) <= above, equal where the first step decides RN(v) (RN is monotonic).
// exp_first_step gives hi + lo (|lo| < 2^-17.9 hi) within FIRST_STEP_ERROR of e^z, relative to
// the sum; e^z is within a relative error_z (1 + 2^-50) of v where error_z < 2^-52 (e^d - 1 for
// |d| <= error_z), and the sum is below hi (1 + 2^-17.8): so v lies within B = hi
// (FIRST_STEP_ERROR + error_z) (1 + 2^-17.8) of hi + lo. The margin m below is at least (error_z
// (1 + 2^-16) + FIRST_STEP_ERROR (1 + 2^-16) + 2^-70) (1 - 2u) in either way, and e = RN(hi m) at
// least hi m (1 - u), so that e (1 - u) >= B + u |lo| (u |lo| < 2^-70.9 hi): lo -+ e then round
// outward of lo -+ B. From error_z = 2^-52 on, hi + lo -+ e lie more than an ulp of hi apart, and
// the two differ.
struct RoundedBounds {
    double below = 0.0;
    double above = 0.0;
};

inline constexpr double POWER_FIRST_STEP_MARGIN =
    FIRST_STEP_ERROR * (1.0 + 0x1p-16) + 0x1p-70; // exact: its bits span 2^-68 to 2^-86

template <typename Product>
INLINED_INTO_CALLER RoundedBounds power_first_step_bounds(DoubleDouble value, double error_z) {
    const double margin = Product::multiply_add(error_z, 1.0 + 0x1p-16, POWER_FIRST_STEP_MARGIN);
    const double e = value.hi * margin;
    return {value.hi + (value.lo - e), value.hi + (value.lo + e)};
}

} // namespace tavrin
