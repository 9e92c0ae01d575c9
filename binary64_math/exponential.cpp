#include "binary64_math/exponential.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary64_math/exponential_fixed_point.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/leading_bits.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/powers_of_two_table.h"

namespace tavrin {

namespace {

// z = k * ln2 / 128 + r with |r| <= ln2 / 256 (plus a little: k is the nearest integer to
// z.hi * 128 / ln2 in binary64, |k| < 2^18); e^z = 2^(k div 128) * 2^((k mod 128) / 128) * e^r.
constexpr double STEPS_OVER_LN2 = 0x1.71547652b82fep+7; // 128 / ln2, any nearby value works
// ln2 / 128 = L1 + L2 + L3: L1 has 35 significant bits, so that k * L1 is exact for |k| < 2^18;
// the three parts hold ln2 / 128 to about 2^-150 relative.
constexpr double LN2_OVER_STEPS_1 = 0x1.62e42fefcp-8;
constexpr double LN2_OVER_STEPS_2 = -0x1.c610ca86c3899p-44;
constexpr double LN2_OVER_STEPS_3 = 0x1.803f2f6af40f3p-99;

// Beyond these, e^x rounds to +inf (e^x >= 2^1024 (1 - 2^-54)) or to +0 (e^x < 2^-1075); within
// 2^-54 of 0 it rounds to 1 (e^x lies within 2^-54 + 2^-108 of 1, short of either midpoint).
constexpr double SURE_OVERFLOW = 709.79;
constexpr double SURE_ZERO = -745.14;
constexpr double SURELY_ONE = 0x1p-54;

// e^r - 1 for |r| <= 0.0028: the Taylor polynomial of degree 10 (truncation below 2^-118
// relative), its terms from r^6 on in binary64 (their sum is below 2^-49, so its rounding errors
// stay below 2^-100), the rest by Horner's rule in double-double (11 operations, each below
// 7u^2 = 2^-103.2 relative, amplified by at most 1.01 since no partial sum cancels).
DoubleDouble exp_minus_one(DoubleDouble r) {
    const double x = r.hi;
    double tail = INVERSE_FACTORIAL_10;
    tail = tail * x + INVERSE_FACTORIAL_9;
    tail = tail * x + INVERSE_FACTORIAL_8;
    tail = tail * x + INVERSE_FACTORIAL_7;
    tail = tail * x + INVERSE_FACTORIAL_6;
    DoubleDouble p = add(multiply(DoubleDouble{tail, 0.0}, r), INVERSE_FACTORIAL_5);
    p = add(multiply(p, r), INVERSE_FACTORIAL_4);
    p = add(multiply(p, r), INVERSE_FACTORIAL_3);
    p = add(multiply(p, r), 0.5);
    p = add(multiply(p, r), 1.0);
    return multiply(p, r);
}

// z = k * ln2 / 128 + r = (128 * exponent + j) * ln2 / 128 + r.
struct ExpReduction {
    DoubleDouble r;
    int j = 0;
    int exponent = 0;
};

ExpReduction reduce(DoubleDouble z) {
    const double k_real = nearest_integer(z.hi * STEPS_OVER_LN2);
    const int k = static_cast<int>(k_real);
    // z.hi - k * L1 is exact (k * L1 is, and the difference needs at most 53 bits: its last bit
    // is that of z.hi or of k * L1, its first below 2^-8); the error of r is below 2^-96
    // absolute (z.lo's rounding into the low part) plus 2^-130.
    const double leading = z.hi - k_real * LN2_OVER_STEPS_1;
    const DoubleDouble second = two_product(k_real, LN2_OVER_STEPS_2);
    const DoubleDouble head = two_sum(leading, -second.hi);
    const DoubleDouble r =
        fast_two_sum(head.hi, head.lo + (z.lo - second.lo - k_real * LN2_OVER_STEPS_3));
    const int j = k & (POWER_OF_TWO_STEPS - 1);
    return {r, j, (k - j) / POWER_OF_TWO_STEPS};
}

// 2^e for a normal power of two, from its bits.
double power_of_two(int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// RN(v * 2^exponent) for an approximation v in [0.99, 2.01] of a positive value, subnormal and
// overflowing results included, when the approximation decides it.
std::optional<double> nearest_scaled_if_decided(const ScaledApproximation& e) {
    const Approximation& a = e.approximation;
    if (e.exponent >= -1021 || (e.exponent == -1022 && a.value.hi >= 1.0)) {
        // A normal result, or 2^-1022 itself: RN(v) scaled exactly; for 2^1024, the second
        // product overflows to +inf exactly when RN(v) * 2^1024 >= 2^1024.
        const std::optional<double> v = nearest_if_decided(a);
        if (!v)
            return std::nullopt;
        return e.exponent > 1023 ? *v * 0x1p1023 * 2.0 : *v * power_of_two(e.exponent);
    }
    // Below 2^-1022 (v * 2^exponent < 1.005 * 2^-1021): the nearest multiple of 2^-1074, from
    // w = v * 2^(exponent + 1074) < 1.005 * 2^52, its parts scaled exactly.
    const double scale = power_of_two(e.exponent + 1074);
    const double w_hi = a.value.hi * scale;
    const double w_lo = a.value.lo * scale;
    // The integer nearest to w_hi: adding 2^52 rounds away its fraction (w_hi < 2^52), or w_hi is
    // an integer already.
    const double n = w_hi < 0x1p52 ? (w_hi + 0x1p52) - 0x1p52 : w_hi;
    const double d = (w_hi - n) + w_lo; // w - n, the subtraction exact, within 2^-53 |d|
    // |w - (w_hi + w_lo)| <= 2 * relative_error * w_hi, and the margins of 2^-50 cover the
    // roundings of d and of this bound.
    const double margin = 2.0 * a.relative_error * w_hi * (1.0 + 0x1p-50) + std::fabs(d) * 0x1p-50;
    double multiple = 0.0;
    if (std::fabs(d) + margin < 0.5)
        multiple = n;
    else if (d - margin > 0.5)
        multiple = n + 1.0;
    else if (d + margin < -0.5)
        multiple = n - 1.0;
    else
        return std::nullopt;
    return multiple * 0x1p-1074; // exact: an integer below 2^53 times 2^-1074
}

// The first step, all in binary64 but for exact products and sums: e^z / 2^exponent within
// 2^-66 relative (see below), for |z.hi| <= 746 and |z.lo| <= ulp(z.hi).
struct FirstStep {
    DoubleDouble value;
    int exponent = 0;
};

inline FirstStep exp_first_step(DoubleDouble z) {
    // k from the bits of z.hi * 128 / ln2 + 1.5 * 2^52, where the sum rounds away every fraction
    // bit; z.hi - k * L1 exact as in reduce, and r = r.hi + r_lo within 2^-78.5 absolute of
    // z - k ln2 / 128 (k * L2 < 2^-25.8 rounded, k * L3 < 2^-80.4 left out).
    constexpr double shift = 0x1.8p52;
    const double shifted = z.hi * STEPS_OVER_LN2 + shift;
    const double k_real = shifted - shift;
    const auto k = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(shifted));
    const DoubleDouble r = two_sum(z.hi - k_real * LN2_OVER_STEPS_1, -(k_real * LN2_OVER_STEPS_2));
    const double r_lo = r.lo + z.lo; // below 2^-42.9
    const double x = r.hi;           // |x| < 2^-8.52
    // e^r = e^x e^r_lo = (1 + x + q) (1 + r_lo) within 2^-85, with e^x - 1 - x = q =
    // x^2 (1/2 + x/6 + x^2/24 + x^3/120 + x^4/720): truncation below |x|^7 / 5040 < 2^-72, q
    // (below 2^-18) within 3.5u, 2^-69.3.
    const double x2 = x * x;
    const double q =
        x2 *
        ((0.5 + x * INVERSE_FACTORIAL_3.hi) +
         x2 * (INVERSE_FACTORIAL_4.hi + x * (INVERSE_FACTORIAL_5.hi + x * INVERSE_FACTORIAL_6)));
    const double w = 1.0 + (x + q);
    // T (1 + x + q) (1 + r_lo) = T.hi + T.hi x + [T.hi (q + r_lo w) + T.lo w]. T.hi x is
    // exact as a double-double from the halves of both factors cut by masking their bits (so no
    // contraction can touch it): a 26-bit head of T.hi times the 27-bit head of x and times the
    // 26-bit rest of x are exact, and the rest of T.hi (below 2^-25) times x rounds by 2^-86.
    // Added exactly to T.hi (|T.hi| > |T.hi x|); the bracket (below 2^-16.9) and the small parts
    // summed last, within 2^-68.7 absolute. Below 2^-67.8 relative in all, as e^r >= 0.997.
    const PowerOfTwoEntry& power = POWERS_OF_TWO[static_cast<std::size_t>(k & 127)];
    const DoubleDouble t = power.value;
    const double t_head = leading_bits(t.hi, 26);
    const double x_head = leading_bits(x, 27);
    const double leading_product = t_head * x_head;
    const DoubleDouble sum = fast_two_sum(t.hi, leading_product);
    const double small = (sum.lo + t_head * (x - x_head)) + ((t.hi - t_head) * x + t.lo * w);
    const double tail = small + t.hi * (q + r_lo * w);
    return {fast_two_sum(sum.hi, tail), k >> 7};
}

constexpr double FIRST_STEP_ERROR = 0x1p-66;

// The rounding test of the first step: for v within E of hi + lo, the two sums below bracket it
// (lo -+ E' round outward of lo -+ E, as E' = E + 2^-104 |hi| exceeds E by more than their
// rounding error, u |lo| <= 2^-106 |hi|, and the product for E' rounds by less than its 2^-50
// margin), and RN is monotonic: when both give one binary64, it is RN(v).
inline std::optional<double> first_step_nearest(DoubleDouble value) {
    const double e = value.hi * (FIRST_STEP_ERROR * (1.0 + 0x1p-50) + 0x1p-104);
    const double low = value.hi + (value.lo - e);
    const double high = value.hi + (value.lo + e);
    if (low == high)
        return low;
    return std::nullopt;
}

// The arguments beyond the first step's decision, or near the thresholds: the border and the
// more accurate steps, kept out of the common path.
[[gnu::noinline]] std::optional<double> exp_slow_path(double x) {
    if (std::isnan(x))
        return x;
    if (x > SURE_OVERFLOW)
        return std::numeric_limits<double>::infinity();
    if (x < SURE_ZERO)
        return 0.0;
    const FirstStep first = exp_first_step({x, 0.0});
    if (const std::optional<double> value =
            nearest_scaled_if_decided({{first.value, FIRST_STEP_ERROR}, first.exponent}))
        return value;
    if (const std::optional<double> value = nearest_scaled_if_decided(exp_approximation({x, 0.0})))
        return value;
    return fixed_point_exp(x);
}

// Inline in both fast_exp and nearest_exp, so that the common path returns in a register.
[[gnu::always_inline]] inline std::optional<double> exp_of(double x) {
    const double magnitude = std::fabs(x);
    if (magnitude <= SURELY_ONE)
        return 1.0;
    // Within +-708 the result is normal (e^-708 > 2^-1021.4).
    if (magnitude <= 708.0) {
        const FirstStep first = exp_first_step({x, 0.0});
        if (const std::optional<double> value = first_step_nearest(first.value))
            return *value * power_of_two(first.exponent);
    }
    return exp_slow_path(x);
}

} // namespace

ScaledApproximation exp_approximation(DoubleDouble z) {
    const ExpReduction reduction = reduce(z);
    const DoubleDouble& power = POWERS_OF_TWO[static_cast<std::size_t>(reduction.j)].value;
    // 2^(j/128) * (1 + p): two more operations. In all, below 2^-96 relative.
    const DoubleDouble value = add(multiply(power, exp_minus_one(reduction.r)), power);
    return {{value, 0x1p-85}, reduction.exponent};
}

ScaledApproximation quick_exp_approximation(DoubleDouble z) {
    const FirstStep first = exp_first_step(z);
    return {{first.value, FIRST_STEP_ERROR}, first.exponent};
}

std::optional<double> fast_exp(double x) {
    return exp_of(x);
}

double nearest_exp(double x) {
    if (const std::optional<double> value = exp_of(x))
        return *value;
    return mpfr_nearest(mpfr_exp, x);
}

} // namespace tavrin
