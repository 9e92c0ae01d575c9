#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/double_double.h"
#include "binary64_math/exponential.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/power_constants.h"
#include "binary64_math/power_exponential_table.h"
#include "binary64_math/power_logarithm_table.h"

// The first, quick step of the correctly rounded power, e^(y ln x) in double-double from tables
// held as literals (nothing here touches MPFR); inline, for it is the power's common path.
namespace tavrin {

// x = 2^e * (1 + t) / c, c from interval i of the table, t = t.hi + t.lo exactly, |t| <= 2^-8
// and |t| < 2^-8.9 where c != 1; for a positive finite x, subnormals included.
struct PowerLogReduction {
    int e = 0;
    const PowerLogInterval* interval = nullptr;
    DoubleDouble t;
};

[[gnu::always_inline]] inline PowerLogReduction reduce_for_power_log(double x) {
    using namespace power_constants;
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    int e = 0;
    if (bits < 0x0010000000000000ULL) { // subnormal: scaled into the normal range, exactly
        bits = std::bit_cast<std::uint64_t>(x * 0x1p52);
        e = -52;
    }
    e += static_cast<int>(bits >> 52) - 1023;
    const auto i = static_cast<std::size_t>((bits >> 44) & (POWER_LOG_INTERVALS - 1));
    std::uint64_t m_bits = (bits & FRACTION_BITS) | EXPONENT_OF_ONE;
    if (i >= POWER_LOG_FIRST_HALVED) {
        m_bits -= 1ULL << 52; // m / 2
        ++e;
    }
    const PowerLogInterval& interval = POWER_LOG_TABLE[i];
    // m = m_hi + m_lo, m_hi of 21 significant bits, m_lo of at most 32: with c of 12 bits both
    // products are exact, and m_hi * c - 1 (a multiple of 2^-33 below 2^-7) too, whatever the
    // compiler fuses. t = t.hi + t.lo exactly: the first part is 0 or at least 2^-33, the second
    // a multiple of 2^-65 below 2^-20, so either the first has the larger exponent or their sum
    // (a multiple of 2^-65 below 2^-19) is exact.
    const double m = std::bit_cast<double>(m_bits);
    const double m_hi = std::bit_cast<double>(m_bits & ~0xffffffffULL);
    const double m_lo = m - m_hi;
    return {e, &interval, fast_two_sum(m_hi * interval.c - 1.0, m_lo * interval.c)};
}

// y ln x split for the exponential: y ln x = k ln2 / 128 + r, with |r - (y ln x - k ln2 / 128)|
// <= error and |r.hi| <= 2^-8.45 (|r.lo| <= ulp(r.hi) / 2), and z, y ln x within 2^-40
// relative, for the thresholds of overflow and underflow; for a positive finite x other than 1
// (subnormals included) and |y| < 2^64 with |y ln x| >= 2^-60. k and r are meaningful only where
// |z| <= 746. The logarithm is within about 2^-75 relative at worst, 2^-80 typically.
struct PowerExponent {
    double z = 0.0;
    int k = 0;
    DoubleDouble r;
    double error = 0.0;
};

// a^2 as hi + lo within 2^-76 a^2 (for a normal a with a normal square), at less cost than the
// exact product: a = a1 + a2, a1 the top 26 bits of a, so a1^2 is exact and a^2 = a1^2 +
// a2 (a1 + a), the last product (about 2^-24 a^2) within two roundings.
inline DoubleDouble near_square(double a) {
    const double a1 = std::bit_cast<double>(std::bit_cast<std::uint64_t>(a) & ~0x7ffffffULL);
    const double a2 = a - a1;
    return {a1 * a1, a2 * (a1 + a)};
}

template <typename Product = DekkerProduct>
[[gnu::always_inline]] inline PowerExponent quick_power_exponent(double x, double y) {
    using namespace power_constants;
    // x = 2^e * (1 + t) / c: ln x = e ln2 - ln c + ln(1 + t).
    const PowerLogReduction reduction = reduce_for_power_log(x);
    const PowerLogInterval& interval = *reduction.interval;
    const DoubleDouble& t = reduction.t;
    const int e = reduction.e;

    // ln(1 + t) = t - t^2/2 + t^3 P(t), P of degree 5 from the Taylor series: truncation below
    // |t|^9 / 9 <= |t|^3 * 2^-51.1; P, t^3 and their product in binary64 within a relative
    // 2^-50.4 of t.hi^3 P(t.hi), which is within |t|^3 * 2^-53 of t^3 P(t); with |P| < 0.334,
    // within |t|^3 * 2^-50.3 in all (2^-50.2 with the rounding of the sum below). t.hi^2 / 2
    // within t^2 * 2^-77.
    const double th = t.hi;
    const double t2 = th * th;
    const double p = ((1.0 / 3.0 - th * 0.25) + t2 * (0.2 - th * (1.0 / 6.0))) +
                     (t2 * t2) * (1.0 / 7.0 - th * 0.125);
    const double cubic = t2 * th * p;
    const DoubleDouble square = near_square(th);

    // The sum. s = e * LN2_HI + hi(-ln c) is exact (multiples of 2^-42 below 2^10); s is 0 or at
    // least 2^-8.4 (|ln c| > 2^-8.4 for c != 1, |e ln2 - ln c| > 0.34 for e != 0), above |t|
    // and above |s + t| > 2^-9.7 > t^2/2 where it is not 0, so the two sums after it are exact
    // in two parts. Their error terms are at most |ln x| * 2^-51.4 (the parts are at most
    // 3 |ln x|); the other low parts are below |e| * 2^-33.9 (e * LN2_MID) and 2^-42.9 (the rest
    // of -ln c, which is not small beside ln x where e = 0: |ln x| may be as small as 2^-9), so
    // the low sum rounds within |ln x| * 2^-92 + 2^-93.5, and the cubic, added last, within
    // |t|^3 * 2^-54.5 more; the dropped parts of ln2 and -ln c are below |ln x| * 2^-100. In all
    // within |t|^3 * 2^-50 + t^2 * 2^-77 + |ln x| * 2^-91 + 2^-92.
    const double exponent = static_cast<double>(e);
    const double s = exponent * LN2_HI + interval.minus_log_hi;
    const DoubleDouble u = fast_two_sum(s, th);
    const DoubleDouble w = fast_two_sum(u.hi, -0.5 * square.hi);
    const double low =
        (((u.lo + w.lo) + (exponent * LN2_MID + (interval.minus_log_mid + interval.minus_log_lo))) +
         ((t.lo - th * t.lo) - 0.5 * square.lo)) +
        cubic;
    const double ln_error =
        t2 * (std::fabs(th) * 0x1p-50 + 0x1p-77) + (std::fabs(w.hi) * 0x1p-91 + 0x1p-92);

    // y ln x = hi + lo within |y| * ln_error + (|y * low| + |lo|) * 2^-53: y * w.hi exact, y * low
    // and the sum rounded once each. k comes from hi alone, as soon as it is known; lo is not
    // renormalised into it unless it is larger than 2^-13, where r might leave its bound.
    const DoubleDouble product = Product::of(y, w.hi);
    const double y_low = y * low;
    double hi = product.hi;
    double lo = product.lo + y_low;
    const double z_error = std::fabs(y) * ln_error + (std::fabs(y_low) + std::fabs(lo)) * 0x1p-53;
    if (!(std::fabs(lo) <= 0x1p-13)) {
        const DoubleDouble z = fast_two_sum(hi, lo);
        hi = z.hi;
        lo = z.lo;
    }

    // y ln x = k ln2 / 128 + r, k the integer nearest to hi * 128 / ln2 rounded: |hi - k ln2 /
    // 128| <= ln2 / 256 (1 + 2^-34), so |r| <= 2^-8.45 with |lo| <= 2^-13. hi - k * HI is exact
    // (k * HI is, and Sterbenz's lemma covers the difference), k * MID is exact (|k| < 2^18 for
    // |hi| <= 746); lo - k * MID and the rest round within (|lo| + 2^-25.9) * 2^-52, and the
    // dropped part of ln2 / 128 is below 2^-118.
    // Beyond |hi| = 1024 (a sure overflow or underflow, decided from z) k is 0 rather than an
    // integer too large for nearest_integer and for an int.
    const double k_real = std::fabs(hi) <= 1024.0 ? nearest_integer(hi * STEPS_OVER_LN2) : 0.0;
    const double leading = hi - k_real * LN2_OVER_STEPS_HI;
    const double rest = (lo - k_real * LN2_OVER_STEPS_MID) - k_real * LN2_OVER_STEPS_LO;
    return {hi + lo, static_cast<int>(k_real), two_sum(leading, rest),
            z_error + std::fabs(lo) * 0x1p-52 + 0x1p-77};
}

// e^(k ln2 / 128 + r) as value * 2^exponent for |r.hi| <= 2^-8.45 and |r.lo| <= ulp(r.hi) / 2,
// value in [0.997, 1.998], within a relative 2^-68 of the exact e^(k ln2 / 128 + r) / 2^exponent;
// e^(k ln2 / 128) = 2^(k div 128) * 2^((k mod 128) / 128).
template <typename Product = DekkerProduct>
[[gnu::always_inline]] inline ScaledApproximation quick_power_exp(int k, DoubleDouble r) {
    // e^r - 1 = r.hi + small, small = r.lo (1 + r.hi) + r.hi^2/2 + r^3 Q(r), Q of degree 3 from
    // the Taylor series: truncation below 2^-71.1, r^3 Q(r) (below 2^-27.9) within 2^-78;
    // r.hi^2 / 2 and small (below 2^-17.9) round within 2^-71 each.
    const double rh = r.hi;
    const double r2 = rh * rh;
    const double q = (1.0 / 6.0 + rh * (1.0 / 24.0)) + r2 * (1.0 / 120.0 + rh * (1.0 / 720.0));
    const double small = ((r.lo + rh * r.lo) + r2 * rh * q) + 0.5 * r2;

    // 2^(j/128) (1 + r.hi + small): T.hi r.hi exact, T.hi * small within 2^-70, the low sum
    // (below 2^-16.6, the product added last) within 2^-70. In all within 2^-68.2 of e^r
    // 2^(j/128), which is at least 0.997.
    const int j = k & (POWER_EXP_STEPS - 1);
    const PowerOfTwoFraction& power = POWER_EXP_TABLE[static_cast<std::size_t>(j)];
    const DoubleDouble linear = Product::of(power.hi, rh);
    const DoubleDouble sum = fast_two_sum(power.hi, linear.hi);
    const double low = ((sum.lo + linear.lo) + (power.mid + power.mid * rh)) + power.hi * small;
    return {{fast_two_sum(sum.hi, low), 0x1p-68}, (k - j) / POWER_EXP_STEPS};
}

} // namespace tavrin
