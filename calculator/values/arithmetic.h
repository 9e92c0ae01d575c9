#pragma once

#include "calculator/values/value.h"

namespace tavrin {

// The operators of the expression language. Each returns a value of the kind the operands call
// for, or throws ZeroDivisionFailure / GeneralFailure (calculator/values/failures.h).
Value add(const Value& a, const Value& b);          // a + b
Value subtract(const Value& a, const Value& b);     // a - b
Value multiply(const Value& a, const Value& b);     // a * b
Value divide(const Value& a, const Value& b);       // a / b
Value floor_divide(const Value& a, const Value& b); // a // b
Value remainder(const Value& a, const Value& b);    // a % b
Value power(const Value& a, const Value& b);        // a ** b
Value negate(const Value& a);                       // -a
Value unary_plus(const Value& a);                   // +a

} // namespace tavrin
