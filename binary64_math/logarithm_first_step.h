#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/double_double.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/logarithm_first_step_table.h"
#include "binary64_math/logarithm_reduction.h"

namespace tavrin {

// ln2 = LN2_1 + LN2_2 + LN2_3 to about 2^-155; LN2_1 has 42 bits, a multiple of 2^-42, so e * LN2_1
// is exact, and so is e * LN2_1 + h for every multiple h of 2^-42 below 1 (the sum is a multiple
// of 2^-42 below 2^10).
inline constexpr double LN2_1 = 0x1.62e42fefa38p-1;
inline constexpr double LN2_2 = 0x1.ef35793c7673p-45;
inline constexpr double LN2_3 = 0x1.f97b57a079a19p-103;

// 1/ln2 = INVERSE_LN2_HI + INVERSE_LN2_LO within 2^-109.
inline constexpr double INVERSE_LN2_HI = 0x1.71547652b82fep+0;
inline constexpr double INVERSE_LN2_LO = 0x1.777d0ffda0d24p-56;

// The two ways of computing the first step: with a separate rounding for each product and sum
// (every processor), and with fused multiply-adds (one rounding each, for processors that have
// them; see fused_product.h). They give the same exact parts (the reduced argument, the products
// taken exactly) and differ only in the roundings of the polynomial and of the small parts, which
// the error bounds below cover for each way, and for any contraction of the separate way too.
struct SeparateArithmetic {
    using Product = DekkerProduct;
    // m * c - 1 exactly (see below): m = m_hi + m_lo with m_lo its last 8 bits, so that m_hi * c
    // (45 and 8 bits) and m_lo * c are exact, m_hi * c - 1 too (m_hi * c lies within [1/2, 2]),
    // and the sum, whose exact value is a binary64 number.
    static double reduced(double m, double c) {
        const double m_hi = std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) & ~0xffULL);
        return (m_hi * c - 1.0) + (m - m_hi) * c;
    }
};

#if TAVRIN_HAS_FUSED_PATH
struct FusedArithmetic {
    using Product = FusedProduct;
    INLINED_INTO_CALLER static double reduced(double m, double c) {
        return __builtin_fma(m, c, -1.0);
    }
};
#endif

// The first step of ln x and log2 x for a positive, finite x, subnormals included: an
// approximation s + tail (unnormalised) in binary64 and its absolute error bound, widened for the
// rounding test: with E0 the proven bound of |v - (s + tail)| (v the exact value), the bound held
// is E >= (E0 + u |tail|) / (1 - u). Then RN(tail - E) <= tail - E0 and RN(tail + E) >=
// tail + E0, so s + RN(tail -+ E) bracket v, and where both round to one binary64 (RN is
// monotonic) it is RN(v). Nothing here underflows: |t| >= 2^-53 unless t = 0.
// For x = 1 every part is +0, the bound too: the test gives +0.
struct FirstLogStep {
    DoubleDouble value;
    double absolute_error = 0.0;
};

// x = 2^e * m with m * c = 1 + t, c from SHORT_LOGARITHM_REDUCTIONS: t exact, |t| < 2^-7, and
// ln(1 + t) - t, t^2 and the table's entry.
struct ShortReduction {
    double e = 0.0;
    double t = 0.0;
    double t2 = 0.0;
    double polynomial = 0.0;
    const ShortLogarithmReduction* reduction = nullptr;
};

// ln(1 + t) - t = t^2 (-1/2 + t/3) + t^4 ((-1/4 + t/5) + t^2 (-1/6 + t/7) + t^4 (-1/8 + t/9))
// in Estrin's order for a short chain of dependent operations, for |t| < 2^-7: truncation below
// 2^-59.3 t^2 (0.013u t^2, u = 2^-53). Separate roundings: -1/2 + t/3 within 0.508u (1/3 and
// t/3 rounded, the sum), its product by t^2 (itself within u t^2) within 1.51u t^2 in all, the
// t^4 part (below 2^-16 t^2) within 2^-13 u t^2, the last sum within 0.503u t^2: 2.03u t^2 in
// all. Fused, 1.53u t^2. |polynomial| <= 0.503 t^2 either way.
template <typename Way> INLINED_INTO_CALLER double log_one_plus_beyond_linear(double t, double t2) {
    const double t4 = t2 * t2;
    const double a = Way::Product::multiply_add(t, 1.0 / 3.0, -0.5);
    const double b = Way::Product::multiply_add(t, 0.2, -0.25);
    const double c = Way::Product::multiply_add(t, 1.0 / 7.0, -1.0 / 6.0);
    const double d = Way::Product::multiply_add(t, 1.0 / 9.0, -0.125);
    const double high =
        t4 * Way::Product::multiply_add(t4, d, Way::Product::multiply_add(t2, c, b));
    return Way::Product::multiply_add(t2, a, high);
}

template <typename Way> INLINED_INTO_CALLER ShortReduction short_reduction(std::uint64_t bits) {
    const ScaledSignificand scaled = scaled_significand(bits);
    const ShortLogarithmReduction& reduction =
        SHORT_LOGARITHM_REDUCTIONS[static_cast<std::size_t>(scaled.i)];
    const double t = Way::reduced(scaled.m, reduction.c);
    const double t2 = t * t;
    return {static_cast<double>(scaled.e), t, t2, log_one_plus_beyond_linear<Way>(t, t2),
            &reduction};
}

// ln x = hi + t + (e * LN2_2 + lo) + P(t) + (e * LN2_3 and the table's error), hi = e * LN2_1 +
// -ln c's hi, exact; |hi| >= |t| (for e != 0, |hi| > 0.346; for e = 0, |hi| is 0 or, where
// c != 1, above |ln c| (1 - 2^-40) > 1.94 |t|), so s + err = hi + t exactly.
// Error bound E0, with |s| >= |hi| / 2.06 where hi != 0 and s = t where hi = 0:
// - P(t) (both ways): 2.03u t^2; the small parts' sum w = RN(err + low), its rounding u |w|,
//   and the tail's, u |tail|; with the widening's u |tail|, this is 3u |w| + 1.006u t^2 since
//   |tail| <= 0.503 t^2 + |w| (to a factor 1 + 2u), and 3u |w| <= 3u^2 |s| (1.001) + 3u |low|.
// - low = e * LN2_2 + lo: two roundings below 2^-87 each for e != 0 (|e * LN2_2| < 2^-33), none
//   for e = 0; e * LN2_3 below 2^-102 |e|; the table below 2^-96; 3u |low| below 2^-92.3 |hi|
//   (e != 0) or 2^-87 |hi| (e = 0, |lo| <= 2^-43 and |hi| > 2^-7.01).
// For e != 0, where |e| < 2.9 |hi| and |hi| < 1.03 |s|, all that is below 2^-84.4 |s|; for
// e = 0, below 2^-86.9 |hi| < 2^-85.8 |s|. So E0 + u |tail| <= 3.04u t^2 + 2^-84.4 |s|, and
// E = 3.25u t^2 + 2^-84 |s| covers it divided by 1 - u, and its own two roundings.
// From logarithm_bits(x).
template <typename Way> INLINED_INTO_CALLER FirstLogStep first_log_step(std::uint64_t bits) {
    const ShortReduction r = short_reduction<Way>(bits);
    const DoubleDouble sum =
        fast_two_sum(Way::Product::multiply_add(r.e, LN2_1, r.reduction->minus_ln.hi), r.t);
    const double low = Way::Product::multiply_add(r.e, LN2_2, r.reduction->minus_ln.lo);
    const double tail = r.polynomial + (sum.lo + low);
    return {{sum.hi, tail},
            Way::Product::multiply_add(0x1.ap-52, r.t2, 0x1p-84 * std::fabs(sum.hi))};
}

// log2 x = hi + t / ln2 + (t * INVERSE_LN2_LO + lo) + P(t) / ln2 + (t's and the table's errors),
// hi = e + -log2 c's hi, exact; t * INVERSE_LN2_HI = p + p_error exactly, |hi| >= |p| as for ln,
// so s + err = hi + p exactly.
// Error bound E0, with |s| >= |hi| / 2.06 where hi != 0 and s = p where hi = 0:
// - P(t) / ln2: 2.03u t^2 times 1.4427, and P(t) (INVERSE_LN2_LO and the rest): 0.13u t^2, and
//   (separate) the product's rounding, 0.726u t^2.
// - the small parts' two sums and the tail's, and the widening: 4u (|err| + |p_error|) + 3u |low|
//   + 1.452u t^2, with 4u (|err| + |p_error|) <= 4u^2 (|s| + 1.4427 |t|) <= 2^-102.4 |s|.
// - low = t * INVERSE_LN2_LO + lo: below 2^-108.4 |t| + u |low| (separate); u |lo| from the
//   table; 2^-109 |t| from 1/ln2; with the 3u |low| above, below 2^-86.1 |s| (where c != 1,
//   |s| > 2^-7.5) or 2^-106 |s| (where c = 1).
// E0 + u |tail| <= 5.24u t^2 + 2^-86 |s|, and E = 5.5u t^2 + 2^-84 |s| covers it divided by
// 1 - u, and its own two roundings.
template <typename Way> INLINED_INTO_CALLER FirstLogStep first_log2_step(std::uint64_t bits) {
    const ShortReduction r = short_reduction<Way>(bits);
    const DoubleDouble p = Way::Product::of(r.t, INVERSE_LN2_HI);
    const DoubleDouble sum = fast_two_sum(r.e + r.reduction->minus_log2.hi, p.hi);
    const double low = Way::Product::multiply_add(r.t, INVERSE_LN2_LO, r.reduction->minus_log2.lo);
    const double tail =
        Way::Product::multiply_add(r.polynomial, INVERSE_LN2_HI, (sum.lo + p.lo) + low);
    return {{sum.hi, tail},
            Way::Product::multiply_add(0x1.6p-51, r.t2, 0x1p-84 * std::fabs(sum.hi))};
}

} // namespace tavrin
