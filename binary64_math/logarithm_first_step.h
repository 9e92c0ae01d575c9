#pragma once

#include <cmath>

#include "binary64_math/decided_rounding.h"
#include "binary64_math/leading_bits.h"
#include "binary64_math/logarithm_reduction.h"

namespace tavrin {

// ln2 = LN2_1 + LN2_2 + LN2_3 to about 2^-155; LN2_1 has 42 bits, so e * LN2_1 is exact.
inline constexpr double LN2_1 = 0x1.62e42fefa38p-1;
inline constexpr double LN2_2 = 0x1.ef35793c7673p-45;
inline constexpr double LN2_3 = 0x1.f97b57a079a19p-103;

// ln x for a positive, finite x, subnormals included, with its error bound (for x = 1 every part
// below is +0, the bound too): the logarithms' first step, inline for the common path, all in
// binary64 but for exact sums:
// ln x = H + tail with H = e * LN2_1 - ln c (hi part) + t_hi exactly, and tail the small parts
// and the polynomial.
// |ln x - value| <= E = 2^-51 t^2 (the polynomial: truncation below 2^-59.3 t^2, roundings below
// 3.1u t^2) + 2u |tail| (its last sum) + 2^-73 |e * LN2_1 - ln c| (the small parts' sums, below
// 2^-82 absolute, e * LN2_3 below 2^-92, and the tables, where this part is 0 only if they are
// too).
// The bound held is already widened for first_step_nearest: at least E (1 + 2^-50) +
// 2^-104 |value.hi|.
struct FirstLogStep {
    DoubleDouble value;
    double absolute_error = 0.0;
};

// ln x as H + tail, unnormalised, |tail| < |H| (see below), within E of ln x: the widened bound
// above, which holds for value = H + tail as it does for its normalised form.
struct FirstLogParts {
    double large = 0.0;
    double tail = 0.0;
    double widened_error = 0.0;
};

inline FirstLogParts first_log_parts(double x) {
    const LogarithmSplit split = split_for_logarithm(x);
    const LogarithmReduction& reduction = LOGARITHM_REDUCTIONS[static_cast<std::size_t>(split.i)];
    const double e = static_cast<double>(split.e);
    // ln(1 + t) - t = t^2 (-1/2 + t/3) + t^4 ((-1/4 + t/5) + t^2 (-1/6 + t/7) + t^4 (-1/8 + t/9))
    // on t rounded (within u |t|, which moves the value by 1.01u t^2 at most), in Estrin's order
    // for a short chain of dependent operations. Roundings: the first part's four (t^2, its
    // product, and the two of -1/2 + t/3, with 1/3 itself) below 1.53u t^2, the second part below
    // 2^-14 t^2 (its roundings and its magnitude) and the last sum below 0.51u t^2.
    const double t = split.t_hi + split.t_lo;
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double high_terms = t4 * ((-0.25 + t * 0.2) + (t2 * (-1.0 / 6.0 + t * (1.0 / 7.0)) +
                                                         t4 * (-0.125 + t * (1.0 / 9.0))));
    const double poly = t2 * (-0.5 + t * (1.0 / 3.0)) + high_terms;
    // e * LN2_1 exact, and larger than -ln c (below 0.35) unless it is 0; |ln c| > |t| for every
    // c != 1 (|ln c| >= 0.0058 beside the intervals of c = 1, where |t| < 0.0039), so both sums
    // are exact.
    const DoubleDouble head = fast_two_sum(e * LN2_1, reduction.minus_log.hi);
    const DoubleDouble sum = fast_two_sum(head.hi, split.t_hi);
    // e * LN2_3 (below 2^-92) is left out, inside the bound's last term.
    const double small = ((head.lo + sum.lo) + (reduction.minus_log.lo + e * LN2_2)) + split.t_lo;
    const double tail = small + poly;
    // |sum.hi| > |tail|: beyond the intervals of c = 1, |sum.hi| > 2^-8 > 2^-14.9 > |tail|; within
    // them sum.hi = t_hi, 0 or a non-zero multiple of the last bit of m_hi (2^-32, or 2^-33 where
    // m is halved), which |t_lo| (below that bit by 2^-52 at least) and the polynomial (below
    // 2^-64 there) stay below. So value = fast_two_sum(sum.hi, tail) is exact.
    // E widened: each coefficient by (1 + 2^-49), which the bound's own seven roundings (down by
    // (1 - u)^7 at most) cannot bring below (1 + 2^-50); 2^-104 |value.hi| <= 2^-103 |sum.hi|, as
    // |tail| < |sum.hi|. All but the last term are ready before the polynomial is.
    const double early = (0x1.0000000000008p-51 * t2 + 0x1.0000000000008p-73 * std::fabs(head.hi)) +
                         0x1.0000000000008p-103 * std::fabs(sum.hi);
    return {sum.hi, tail, early + 0x1.0000000000008p-52 * std::fabs(tail)};
}

inline FirstLogStep first_log_step(double x) {
    const FirstLogParts ln = first_log_parts(x);
    return {fast_two_sum(ln.large, ln.tail), ln.widened_error};
}

// 1/ln2 = INVERSE_LN2_HEAD + INVERSE_LN2_REST within 2^-87 (2^-87.5 relative); the head has 25
// bits. INVERSE_LN2_NEAREST is the nearest binary64, within 2^-55.4.
inline constexpr double INVERSE_LN2_HEAD = 0x1.715476p+0;
inline constexpr double INVERSE_LN2_REST = 0x1.4ae0bf85ddf44p-26;
inline constexpr double INVERSE_LN2_NEAREST = 0x1.71547652b82fep+0;

// log2 x for the same x, with its error bound widened in the same way, from ln x = H + tail:
// H = a + b with a of 28 bits and |b| < 2^-27 |H|, so that a times the head is exact; b times the
// head, H times the rest and tail times the nearest 1/ln2 are summed in binary64, and the sum of
// the two parts is exact. Errors: of ln x, times 1/ln2 < 1.45; below 2^-76.5 |H| from the
// products on H, their sums and the constant's own error; below 2.4u |tail| from the product on
// tail (the constant and its rounding) and its share in the two sums. Widened: every coefficient
// by far more than (1 + 2^-49), and 2^-104 |value.hi| <= 2^-102.4 |H| inside the second one.
inline FirstLogStep first_log2_step(double x) {
    const FirstLogParts ln = first_log_parts(x);
    const double a = leading_bits(ln.large, 28);
    const double rest = (ln.large - a) * INVERSE_LN2_HEAD +
                        (ln.large * INVERSE_LN2_REST + ln.tail * INVERSE_LN2_NEAREST);
    const DoubleDouble value = two_sum(a * INVERSE_LN2_HEAD, rest);
    return {value, (0x1.80001p+0 * ln.widened_error + 0x1.0001p-76 * std::fabs(ln.large)) +
                       0x1.8001p-51 * std::fabs(ln.tail)};
}

// The same as approximations with a relative bound.
inline Approximation relative(const FirstLogStep& step) {
    return {step.value, step.absolute_error / std::fabs(step.value.hi) * (1.0 + 0x1p-40)};
}

inline Approximation first_log_approximation(double x) {
    return relative(first_log_step(x));
}

inline Approximation first_log2_approximation(double x) {
    return relative(first_log2_step(x));
}

} // namespace tavrin
