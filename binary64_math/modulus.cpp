#include "binary64_math/modulus.h"

#include <cmath>
#include <limits>
#include <utility>

#include "binary64_math/decided_rounding.h"
#include "binary64_math/double_double.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

std::optional<double> fast_hypot(double x, double y) {
    double a = std::fabs(x);
    double b = std::fabs(y);
    if (a < b)
        std::swap(a, b);
    if (!(a <= 0x1.fffffffffffffp+1023))
        return std::nullopt;
    if (b == 0.0)
        return a;
    int a_exponent = 0;
    int b_exponent = 0;
    std::frexp(a, &a_exponent);
    std::frexp(b, &b_exponent);
    // b < a * 2^-60: sqrt(a^2 + b^2) lies within a * 2^-121 above a, below the midpoint.
    if (a_exponent - b_exponent > 61)
        return a;
    // Results below the normal range or beyond a scaled exponent of 1023 go to MPFR.
    if (a_exponent < -958 || a_exponent > 1023)
        return std::nullopt;
    // Scaled by 2^-a_exponent (exact), a lies in [1/2, 1) and b above 2^-62.
    const double scaled_a = std::ldexp(a, -a_exponent);
    const double scaled_b = std::ldexp(b, -a_exponent);
    // a^2 + b^2 within 3u^2 relative (four exact parts, all positive), then its square root by one
    // Newton step from the binary64 root: within 2^-100 relative in all.
    const DoubleDouble sum = add(two_product(scaled_a, scaled_a), two_product(scaled_b, scaled_b));
    const double root = std::sqrt(sum.hi);
    const DoubleDouble square = two_product(root, root);
    const double residual = ((sum.hi - square.hi) - square.lo) + sum.lo;
    const DoubleDouble value = fast_two_sum(root, residual / (2.0 * root));
    const std::optional<double> rounded = nearest_if_decided({value, 0x1p-90});
    if (!rounded)
        return std::nullopt;
    const double result = std::ldexp(*rounded, a_exponent);
    if (!(std::fabs(result) <= 0x1.fffffffffffffp+1023) || result < 0x1p-1022)
        return std::nullopt;
    return result;
}

double nearest_hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y))
        return std::numeric_limits<double>::infinity();
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (const std::optional<double> value = fast_hypot(x, y))
        return *value;
    return mpfr_nearest(mpfr_hypot, x, y);
}

} // namespace tavrin
