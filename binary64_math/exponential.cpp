#include "binary64_math/exponential.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary64_math/exponential_first_step.h"
#include "binary64_math/exponential_fixed_point.h"
#include "binary64_math/exponential_ways.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/powers_of_two_table.h"
#include "binary64_math/undecided_result.h"

namespace tavrin {

namespace {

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

// The first step's sum as an approximation, normalized exactly (the sum is far above its tail).
ScaledApproximation scaled_approximation(const FirstStep& first) {
    return {{fast_two_sum(first.value.hi, first.value.lo), FIRST_STEP_ERROR}, first.exponent};
}

// Within +-708 the result is normal (e^-708 > 2^-1021.4, e^708 < 2^1021.5), so that the first
// step's RN(v) scales exactly.
constexpr double NORMAL_RESULTS = 708.0;

// The arguments within +-708 that the first step leaves undecided: the two more accurate steps,
// kept out of the common path.
[[gnu::noinline]] double exp_by_later_steps(double x) {
    // Within 2^-54 of 0, e^x rounds to 1; the first step leaves those beside a midpoint here
    // (-2^-54: e^x lies just above 1 - 2^-54), which the later steps need not meet.
    if (std::fabs(x) <= SURELY_ONE)
        return 1.0;
    if (const std::optional<double> value = nearest_scaled_if_decided(exp_approximation({x, 0.0})))
        return *value;
    return fixed_point_exp(x).value_or(UNDECIDED);
}

// NaN, the thresholds and the borders beyond +-708, where a result may overflow or be subnormal:
// the first step decided in full, then the later ones.
template <typename Product> INLINED_INTO_CALLER double exp_at_borders(Product way, double x) {
    if (std::isnan(x))
        return x;
    if (x > SURE_OVERFLOW)
        return std::numeric_limits<double>::infinity();
    if (x < SURE_ZERO)
        return 0.0;
    if (const std::optional<double> value =
            nearest_scaled_if_decided(scaled_approximation(exp_first_step(way, x, -0.0))))
        return *value;
    return exp_by_later_steps(x);
}

[[gnu::noinline]] double split_exp_at_borders(double x) {
    return exp_at_borders(DekkerProduct{}, x);
}

#if TAVRIN_HAS_FUSED_PATH
[[gnu::noinline]] FUSED_MULTIPLY_ADD_TARGET double fused_exp_at_borders(double x) {
    return exp_at_borders(FusedProduct{}, x);
}
#endif

// The common path, straight through to a binary64 in a register; every other argument leaves it
// by one branch.
template <typename Product, double (*at_borders)(double)>
INLINED_INTO_CALLER double exp_by(Product way, double x) {
    if (!(std::fabs(x) <= NORMAL_RESULTS))
        return at_borders(x);
    const FirstStep first = exp_first_step(way, x, -0.0);
    if (const std::optional<double> value = first_step_nearest(first.value))
        return *value * power_of_two(first.exponent);
    return exp_by_later_steps(x);
}

// What both public functions call: the fused way where this processor has it.
INLINED_INTO_CALLER double exp_here(double x) {
    return THIS_PROCESSORS_WAY(exp_by_split_products, exp_by_fused_multiply_add, x);
}

} // namespace

double exp_by_split_products(double x) {
    return exp_by<DekkerProduct, split_exp_at_borders>(DekkerProduct{}, x);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET double exp_by_fused_multiply_add(double x) {
    return exp_by<FusedProduct, fused_exp_at_borders>(FusedProduct{}, x);
}
#endif

ScaledApproximation exp_approximation(DoubleDouble z) {
    const ExpReduction reduction = reduce(z);
    const DoubleDouble& power = POWERS_OF_TWO[static_cast<std::size_t>(reduction.j)].value;
    // 2^(j/128) * (1 + p): two more operations. In all, below 2^-96 relative.
    const DoubleDouble value = add(multiply(power, exp_minus_one(reduction.r)), power);
    return {{value, 0x1p-85}, reduction.exponent};
}

ScaledApproximation quick_exp_approximation(DoubleDouble z) {
    return scaled_approximation(exp_first_step(DekkerProduct{}, z.hi, z.lo));
}

std::optional<double> fast_exp(double x) {
    return decided_unless_nan(exp_here(x), x);
}

double nearest_exp(double x) {
    const double value = exp_here(x);
    if (!is_undecided(value, x))
        return value;
    return mpfr_nearest(mpfr_exp, x);
}

} // namespace tavrin
