#pragma once

#include "calculator/values/value.h"

namespace tavrin {

// a ** b for two binary64 values. A zero exponent gives 1.0; NaNs, infinities and zeros follow
// fixed rules; a negative base to a non-integral exponent gives the principal complex value; a
// negative base to an integral exponent is the power of |a|, negated for an odd exponent;
// otherwise the correctly rounded pow (binary64_math/power.h). Zero to a negative power throws
// ZeroDivisionFailure; an infinite result of finite operands throws GeneralFailure.
Value floating_power(double a, double b);

} // namespace tavrin
