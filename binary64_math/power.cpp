#include "binary64_math/power.h"

#include <cmath>
#include <limits>

#include "binary64_math/exponential.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();

// |x|^y for a finite x other than 0 and +-1 and a finite y other than 0.
double magnitude_power(double x, double y) {
    const double magnitude = std::fabs(x);
    if (const std::optional<double> value = fast_pow(magnitude, y))
        return *value;
    return mpfr_nearest(mpfr_pow, magnitude, y);
}

// The largest |y| that integral_power takes: 10 squarings.
constexpr double LARGEST_INTEGRAL_EXPONENT = 1024.0;

// x^n for a positive x and an integral n with 0 < |n| <= 1024, by repeated squaring in
// double-double: each product within 7u^2 relative, a squaring doubling the error it starts from,
// so within (2^11 + 10) * 7u^2 < 2^-92 in all, and 15u^2 more for the reciprocal of a negative
// n. Empty when a partial result leaves [2^-900, 2^900], where the bounds might not hold.
std::optional<Approximation> integral_power(double x, double n) {
    auto remaining = static_cast<unsigned>(std::fabs(n));
    DoubleDouble result{1.0, 0.0};
    DoubleDouble square{x, 0.0};
    const auto in_range = [](const DoubleDouble& v) { return v.hi >= 0x1p-900 && v.hi <= 0x1p900; };
    for (;;) {
        if (remaining & 1u) {
            result = multiply(result, square);
            if (!in_range(result))
                return std::nullopt;
        }
        remaining >>= 1;
        if (remaining == 0)
            break;
        square = multiply(square, square);
        if (!in_range(square))
            return std::nullopt;
    }
    if (n < 0.0)
        result = divide({1.0, 0.0}, result);
    return Approximation{result, 0x1p-85};
}

} // namespace

std::optional<double> fast_pow(double x, double y) {
    // Beyond 2^900, |y ln x| > 2^-53 * 2^900 overflows or underflows; MPFR gives the result.
    if (!(x > 0.0 && x <= 0x1.fffffffffffffp+1023) || x == 1.0 || !(std::fabs(y) < 0x1p900) ||
        y == 0.0)
        return std::nullopt;
    // The same real number, and IEEE's square root rounds it correctly.
    if (y == 0.5)
        return std::sqrt(x);
    if (is_integral(y) && std::fabs(y) <= LARGEST_INTEGRAL_EXPONENT) {
        // An exact or halfway power is left undecided here, for MPFR.
        if (const std::optional<Approximation> power = integral_power(x, y))
            return nearest_if_decided(*power);
    }
    // First quickly: z = y ln x within |z| times the quick logarithm's bound and one product's
    // 2^-103; e^z within that (doubled, for the rounding of this bound) and 2^-63 more.
    const Approximation quick_ln = quick_log_approximation(x);
    const DoubleDouble quick_z = multiply(quick_ln.value, y);
    // Far beyond the thresholds (z is within |z| * 2^-60 of y ln x): e^z > 2^1024 overflows to
    // +inf, e^z < 2^-1075 rounds to +0.
    if (quick_z.hi >= 710.0)
        return POSITIVE_INFINITY;
    if (quick_z.hi <= -746.0)
        return 0.0;
    if (!(quick_z.hi > -708.0 && quick_z.hi < 708.0))
        return std::nullopt; // subnormal or near overflow
    ScaledApproximation e = quick_exp_approximation(quick_z);
    e.approximation.relative_error =
        0x1p-63 + 2.0 * (quick_ln.relative_error + 0x1p-103) * std::fabs(quick_z.hi);
    std::optional<double> value = nearest_if_decided(e.approximation);
    if (!value) {
        // z = y ln x within |z| * 2^-84 (the logarithm's 2^-85 and one product); e^z then has a
        // relative error below |z| * 2^-84 + 2^-85 <= 2^-74 for |z| < 708.
        const DoubleDouble z = multiply(log_approximation(x).value, y);
        if (!(z.hi > -708.0 && z.hi < 708.0))
            return std::nullopt;
        e = exp_approximation(z);
        e.approximation.relative_error = 0x1p-74;
        value = nearest_if_decided(e.approximation);
        if (!value)
            return std::nullopt;
    }
    return std::ldexp(*value, e.exponent); // exact: the result is normal
}

double nearest_pow(double x, double y) {
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool odd = is_odd_integer(y);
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
    if (x < 0.0) {
        if (!is_integral(y))
            return std::numeric_limits<double>::quiet_NaN();
        if (x == -1.0)
            return odd ? -1.0 : 1.0;
        const double magnitude = magnitude_power(x, y);
        return odd ? -magnitude : magnitude;
    }
    return magnitude_power(x, y);
}

} // namespace tavrin
