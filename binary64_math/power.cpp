#include "binary64_math/power.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary64_math/dyadic_power.h"
#include "binary64_math/exponential.h"
#include "binary64_math/exponential_first_step.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/power_first_step.h"
#include "binary64_math/power_third_step.h"
#include "binary64_math/power_ways.h"
#include "binary64_math/scaled_rounding.h"
#include "binary64_math/undecided_result.h"

namespace tavrin {

namespace {

constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();

// e^z > 2^1024 * (1 - 2^-54), past which RN(e^z) overflows, from z > 709.7827129; e^z <=
// 2^-1075, which rounds to 0 (ties to even), from z <= -745.1332192. The thresholds below keep a
// margin of 0.001 to the exact ones, far more than the error of any z here.
constexpr double OVERFLOWING_EXPONENT = 709.79;
constexpr double VANISHING_EXPONENT = -745.14;

// Whether a finite y is an integer, and an odd one, from its bits (no call for floor or fmod):
// from 2^52 on every binary64 number is an integer, its parity the last bit of its significand;
// below, adding 2^52 rounds to an integer with the same last bit, and changes y unless y is one.
struct Parity {
    bool integral = false;
    bool odd = false;
};

Parity parity_of(double y) {
    const double magnitude = std::fabs(y);
    if (!(magnitude < 0x1p53))
        return {true, false};
    if (magnitude >= 0x1p52)
        return {true, (std::bit_cast<std::uint64_t>(magnitude) & 1) != 0};
    const double shifted = magnitude + 0x1p52;
    if (shifted - 0x1p52 != magnitude)
        return {};
    return {true, (std::bit_cast<std::uint64_t>(shifted) & 1) != 0};
}

// Within +-708 every power is normal (e^-708 > 2^-1021.4, e^708 < 2^1021.5), so that the first
// step's RN(v) scales exactly; z is far closer to y ln x than the margin.
constexpr double NORMAL_RESULTS = 708.0;

// Below, e^z lies within 2^-56 of 1, which it rounds to (see power_beyond_common_path).
constexpr double NEAR_ZERO_EXPONENT = 0x1p-57;

// The steps after the first, for the few powers it leaves undecided: UNDECIDED where even the
// third leaves it.
[[gnu::noinline]] double undecided_power(double x, double y) {
    // An exact power or a midpoint (which no approximation decides) from its integers.
    if (const std::optional<double> value = dyadic_power(x, y))
        return *value;

    // Then the triple-double step, within (|z| + 1) * 2^-114. (The double-double logarithm and
    // exponential would decide most of what the first step leaves, but cost nearly as much.)
    return third_step_power(x, y).value_or(UNDECIDED);
}

// The same, then MPFR: for nearest_pow, whose common path thus ends in a call that returns the
// result (no frame of its own to keep x and y for MPFR).
[[gnu::noinline]] double undecided_power_or_mpfr(double x, double y) {
    const double value = undecided_power(x, y);
    return is_undecided(value, x) ? mpfr_nearest(mpfr_pow, x, y) : value;
}

// x^y for x = 2^k (a positive normal x whose significand has no fraction bits) and an integral
// y below 2^11 in magnitude: 2^(k y) exactly (|k y| < 2^21, so the product is exact), written
// from its bits where it is normal; UNDECIDED elsewhere (the other steps take subnormal and
// overflowing results).
double power_of_two_power(double x, double y) {
    if (!(std::fabs(y) < 0x1p11) || nearest_integer(y) != y)
        return UNDECIDED;
    const double k =
        static_cast<double>(static_cast<int>(std::bit_cast<std::uint64_t>(x) >> 52) - 1023);
    const double n = k * y;
    if (!(n >= -1022.0 && n <= 1023.0))
        return UNDECIDED;
    return std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<int>(n) + 1023) << 52);
}

using PositivePower = double (*)(double, double);

// The powers whose y ln x lies outside the common path's range: next to 0, or where the result
// may overflow or be subnormal.
template <typename Product, PositivePower undecided>
INLINED_INTO_CALLER double power_beyond_common_path(Product way, double x, double y,
                                                    PowerExponent exponent) {
    const double z = exponent.z.hi;
    // |z| < 2^-56.9: e^z within 2^-56 of 1, which it rounds to (the gaps around 1 are 2^-53
    // below and 2^-52 above). z is within 2^-38.9 |z| + 2^-1074 of y ln x, far inside the
    // margins of these tests.
    if (std::fabs(z) < NEAR_ZERO_EXPONENT)
        return 1.0;
    if (z > OVERFLOWING_EXPONENT)
        return POSITIVE_INFINITY;
    if (z < VANISHING_EXPONENT)
        return 0.0;
    // v = e^(y ln x) / 2^exponent within FIRST_STEP_ERROR + error_z (1 + 2^-50) of the sum,
    // relative to it, wherever error_z < 2^-52 (see power_first_step_bounds); the factor
    // 1 + 2^-30 also covers the rounding of the bound. A larger error fails the test anyway.
    const FirstStep first = exp_first_step(way, exponent.z.hi, exponent.z.lo);
    const ScaledApproximation scaled{{fast_two_sum(first.value.hi, first.value.lo),
                                      FIRST_STEP_ERROR + exponent.error * (1.0 + 0x1p-30)},
                                     first.exponent};
    const double value = nearest_scaled_or_nan(scaled);
    if (!is_undecided(value, x))
        return value;
    return undecided(x, y);
}

// z and its error apart, in registers.
using BeyondCommonPath = double (*)(double, double, double, double, double);

template <PositivePower undecided>
[[gnu::noinline]] double split_power_beyond_common_path(double x, double y, double z_hi,
                                                        double z_lo, double error) {
    return power_beyond_common_path<DekkerProduct, undecided>(DekkerProduct{}, x, y,
                                                              {{z_hi, z_lo}, error});
}

#if TAVRIN_HAS_FUSED_PATH
template <PositivePower undecided>
[[gnu::noinline]] FUSED_MULTIPLY_ADD_TARGET double
fused_power_beyond_common_path(double x, double y, double z_hi, double z_lo, double error) {
    return power_beyond_common_path<FusedProduct, undecided>(FusedProduct{}, x, y,
                                                             {{z_hi, z_lo}, error});
}
#endif

// x^y for a positive finite x other than 1 and a finite y other than 0, or what `undecided`
// gives where the first step cannot decide it. The common path goes straight through to a
// binary64 in a register; every other power leaves it by one branch.
template <typename Product, BeyondCommonPath beyond_common_path, PositivePower undecided>
INLINED_INTO_CALLER double positive_power(Product way, double x, double y) {
    // Exact IEEE operations on the same real number (y = +-2^n: no fraction bits).
    if ((std::bit_cast<std::uint64_t>(y) & 0x000fffffffffffffULL) == 0) [[unlikely]] {
        if (y == 1.0)
            return x;
        if (y == 2.0)
            return x * x;
        if (y == -1.0)
            return 1.0 / x;
        if (y == 0.5)
            return std::sqrt(x);
    }
    // Powers of powers of two, exact: 2^n and the like, common in a calculator.
    if ((std::bit_cast<std::uint64_t>(x) & 0x000fffffffffffffULL) == 0) [[unlikely]] {
        if (const double exact = power_of_two_power(x, y); exact == exact)
            return exact;
    }
    // |ln x| > 2^-53 for every such x (the nearest to 1 are 1 - 2^-53 and 1 + 2^-52), so from
    // |y| = 2^64 on |y ln x| > 2^11: plainly an overflow or a result below 2^-1075.
    if (!(std::fabs(y) < 0x1p64)) [[unlikely]]
        return (x > 1.0) == (y > 0.0) ? POSITIVE_INFINITY : 0.0;

    const PowerExponent exponent = power_exponent(way, x, y);
    const double magnitude = std::fabs(exponent.z.hi);
    if (!(magnitude <= NORMAL_RESULTS && magnitude >= NEAR_ZERO_EXPONENT)) [[unlikely]]
        return beyond_common_path(x, y, exponent.z.hi, exponent.z.lo, exponent.error);
    const FirstStep first = exp_first_step(way, exponent.z.hi, exponent.z.lo);
    const RoundedBounds bounds = power_first_step_bounds<Product>(first.value, exponent.error);
    if (bounds.below == bounds.above) [[likely]]
        return bounds.below * scaled_rounding::power_of_two(first.exponent);
    return undecided(x, y);
}

// Each way's positive powers: without MPFR (UNDECIDED where it is needed), and with it.
struct PositivePowers {
    PositivePower fast;
    PositivePower nearest;
};

double split_fast_positive_power(double x, double y) {
    return positive_power<DekkerProduct, split_power_beyond_common_path<undecided_power>,
                          undecided_power>(DekkerProduct{}, x, y);
}
double split_nearest_positive_power(double x, double y) {
    return positive_power<DekkerProduct, split_power_beyond_common_path<undecided_power_or_mpfr>,
                          undecided_power_or_mpfr>(DekkerProduct{}, x, y);
}
constexpr PositivePowers SPLIT_POSITIVE_POWERS{split_fast_positive_power,
                                               split_nearest_positive_power};

#if TAVRIN_HAS_FUSED_PATH
// The same bits, sooner, where the processor has fused multiply-add.
FUSED_MULTIPLY_ADD_TARGET double fused_fast_positive_power(double x, double y) {
    return positive_power<FusedProduct, fused_power_beyond_common_path<undecided_power>,
                          undecided_power>(FusedProduct{}, x, y);
}
FUSED_MULTIPLY_ADD_TARGET double fused_nearest_positive_power(double x, double y) {
    return positive_power<FusedProduct, fused_power_beyond_common_path<undecided_power_or_mpfr>,
                          undecided_power_or_mpfr>(FusedProduct{}, x, y);
}
constexpr PositivePowers FUSED_POSITIVE_POWERS{fused_fast_positive_power,
                                               fused_nearest_positive_power};
#endif

// Where the common case is: a positive finite x other than 1, and a finite y other than 0.
inline bool common_case(double x, double y) {
    return x > 0.0 && x < POSITIVE_INFINITY && std::fabs(y) < POSITIVE_INFINITY && y != 0.0 &&
           x != 1.0;
}

// fast_pow for the positive powers of one way.
std::optional<double> fast_pow_by(PositivePower positive_power, double x, double y) {
    if (common_case(x, y)) {
        return decided_unless_nan(positive_power(x, y), x);
    }
    // C's special values.
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const Parity parity = std::isinf(y) ? Parity{} : parity_of(y);
    const bool odd = parity.odd;
    if (std::isinf(y)) {
        const double magnitude = std::fabs(x);
        if (magnitude == 1.0)
            return 1.0;
        return (magnitude > 1.0) == (y > 0.0) ? POSITIVE_INFINITY : 0.0;
    }
    if (x == 0.0) {
        if (y < 0.0)
            return odd ? std::copysign(POSITIVE_INFINITY, x) : POSITIVE_INFINITY;
        return odd ? x : 0.0;
    }
    if (std::isinf(x)) {
        const bool negative = x < 0.0 && odd;
        if (y > 0.0)
            return negative ? -POSITIVE_INFINITY : POSITIVE_INFINITY;
        return negative ? -0.0 : 0.0;
    }
    // A negative finite x.
    if (!parity.integral)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == -1.0)
        return odd ? -1.0 : 1.0;
    const double magnitude = positive_power(-x, y);
    if (magnitude != magnitude)
        return std::nullopt;
    return odd ? -magnitude : magnitude;
}

// The rest of nearest_pow: only a negative x with an integral y and a finite y other than 0 reach
// MPFR here; it follows C's signs for them too.
[[gnu::noinline]] double nearest_special_pow(PositivePower fast_positive_power, double x,
                                             double y) {
    const std::optional<double> value = fast_pow_by(fast_positive_power, x, y);
    return value ? *value : mpfr_nearest(mpfr_pow, x, y);
}

INLINED_INTO_CALLER double nearest_pow_by(const PositivePowers& powers, double x, double y) {
    if (common_case(x, y))
        return powers.nearest(x, y);
    return nearest_special_pow(powers.fast, x, y);
}

PowerFirstStep split_first_step(double x, double y) {
    const PowerExponent exponent = power_exponent(DekkerProduct{}, x, y);
    return {exponent, exp_first_step(DekkerProduct{}, exponent.z.hi, exponent.z.lo)};
}
double split_nearest_pow(double x, double y) {
    return nearest_pow_by(SPLIT_POSITIVE_POWERS, x, y);
}
std::optional<double> split_fast_pow(double x, double y) {
    return fast_pow_by(split_fast_positive_power, x, y);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET PowerFirstStep fused_first_step(double x, double y) {
    const PowerExponent exponent = power_exponent(FusedProduct{}, x, y);
    return {exponent, exp_first_step(FusedProduct{}, exponent.z.hi, exponent.z.lo)};
}
double fused_nearest_pow(double x, double y) {
    return nearest_pow_by(FUSED_POSITIVE_POWERS, x, y);
}
std::optional<double> fused_fast_pow(double x, double y) {
    return fast_pow_by(fused_fast_positive_power, x, y);
}
#endif

} // namespace

const PowerWay SPLIT_POWER{split_first_step, split_nearest_pow, split_fast_pow};
#if TAVRIN_HAS_FUSED_PATH
const PowerWay FUSED_POWER{fused_first_step, fused_nearest_pow, fused_fast_pow};
#endif

std::optional<double> fast_pow(double x, double y) {
    return THIS_PROCESSORS_WAY(split_fast_pow, fused_fast_pow, x, y);
}

double nearest_pow(double x, double y) {
    return THIS_PROCESSORS_WAY(split_nearest_pow, fused_nearest_pow, x, y);
}

} // namespace tavrin
