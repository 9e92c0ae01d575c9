#include "binary64_math/power.h"

#include <cmath>
#include <limits>

#include "binary64_math/exponential.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

constexpr double INFINITY_ = std::numeric_limits<double>::infinity();

bool is_integral(double y) {
    return std::isfinite(y) && std::floor(y) == y;
}

bool is_odd_integer(double y) {
    return is_integral(y) && std::fmod(y, 2.0) != 0.0;
}

// |x|^y for a finite x other than 0 and +-1 and a finite y other than 0.
double magnitude_power(double x, double y) {
    const double magnitude = std::fabs(x);
    if (const std::optional<double> value = fast_pow(magnitude, y))
        return *value;
    return mpfr_nearest(mpfr_pow, magnitude, y);
}

} // namespace

std::optional<double> fast_pow(double x, double y) {
    // Beyond 2^900, |y ln x| > 2^-53 * 2^900 overflows or underflows; MPFR gives the result.
    if (!(x > 0.0 && x <= 0x1.fffffffffffffp+1023) || x == 1.0 || !(std::fabs(y) < 0x1p900) ||
        y == 0.0)
        return std::nullopt;
    // z = y ln x within |z| * 2^-84 (the logarithm's 2^-85 and one product); e^z then has a
    // relative error below |z| * 2^-84 + 2^-85 <= 2^-74 for |z| < 660.
    const Approximation ln = log_approximation(x);
    const DoubleDouble z = multiply(ln.value, y);
    if (!(z.hi > -660.0 && z.hi < 708.0))
        return std::nullopt; // subnormal, near overflow or infinite
    ScaledApproximation e = exp_approximation(z);
    e.approximation.relative_error = 0x1p-74;
    const std::optional<double> value = nearest_if_decided(e.approximation);
    if (!value)
        return std::nullopt;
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
        return (magnitude > 1.0) == (y > 0.0) ? INFINITY_ : 0.0;
    }
    if (x == 0.0) {
        if (y < 0.0)
            return odd ? std::copysign(INFINITY_, x) : INFINITY_;
        return odd ? x : 0.0;
    }
    if (std::isinf(x)) {
        const bool negative = x < 0.0 && odd;
        if (y > 0.0)
            return negative ? -INFINITY_ : INFINITY_;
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
