#include "calculator/values/floating_power.h"

#include <cmath>
#include <limits>

#include "binary64_math/integral_value.h"
#include "binary64_math/power.h"
#include "calculator/values/complex_arithmetic.h"
#include "calculator/values/failures.h"

namespace tavrin {

namespace {

constexpr double INFINITY_ = std::numeric_limits<double>::infinity();

// |a| ** b for a positive finite a and a finite nonzero b.
double positive_power(double a, double b) {
    if (a == 1.0)
        return 1.0;
    const double result = nearest_pow(a, b);
    if (std::isinf(result))
        throw GeneralFailure{FailureReason::overflow};
    return result;
}

} // namespace

Value floating_power(double a, double b) {
    if (b == 0.0)
        return 1.0;
    if (std::isnan(a))
        return a;
    if (std::isnan(b))
        return a == 1.0 ? 1.0 : b;
    if (std::isinf(b)) {
        const double magnitude = std::fabs(a);
        if (magnitude == 1.0)
            return 1.0;
        if ((magnitude > 1.0) == (b > 0.0))
            return INFINITY_;
        return 0.0;
    }
    if (std::isinf(a)) {
        const bool negative = a < 0.0 && is_odd_integer(b);
        if (b > 0.0)
            return negative ? -INFINITY_ : INFINITY_;
        return negative ? -0.0 : 0.0;
    }
    if (a == 0.0) {
        if (b < 0.0)
            throw ZeroDivisionFailure{};
        return is_odd_integer(b) ? a : 0.0;
    }
    if (a < 0.0) {
        if (!is_integral(b))
            return complex_power(Complex{a, 0.0}, Complex{b, 0.0});
        const double magnitude = positive_power(-a, b);
        return is_odd_integer(b) ? -magnitude : magnitude;
    }
    return positive_power(a, b);
}

} // namespace tavrin
