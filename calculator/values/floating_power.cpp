#include "calculator/values/floating_power.h"

#include <cmath>

#include "binary64_math/integral_value.h"
#include "calculator/values/charged_math.h"
#include "calculator/values/complex_arithmetic.h"
#include "calculator/values/failures.h"

namespace tavrin {

Value floating_power(double a, double b, WorkBudget& budget) {
    // Where the calculator departs from C's pow, whose special values the correctly rounded pow
    // gives for everything else: a zero base to a finite negative power, a finite negative base to
    // a non-integral power, and an infinite result of finite operands.
    const bool finite_operands = std::isfinite(a) && std::isfinite(b);
    if (finite_operands) {
        if (a == 0.0 && b < 0.0)
            throw ZeroDivisionFailure{};
        if (a < 0.0 && !is_integral(b))
            return complex_power(Complex{a, 0.0}, Complex{b, 0.0}, budget);
    }
    const double result = charged_pow(budget, a, b);
    if (finite_operands && std::isinf(result))
        throw GeneralFailure{FailureReason::overflow};
    return result;
}

} // namespace tavrin
