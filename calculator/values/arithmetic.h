#pragma once

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The operators of the expression language. Each returns a value of the kind the operands call
// for, or throws ZeroDivisionFailure / GeneralFailure (calculator/values/failures.h). An exact
// operation charges its work and needs its memory from `budget` before computing anything, and
// an operation the budget cannot cover is the general failure.
Value add(const Value& a, const Value& b, WorkBudget& budget);          // a + b
Value subtract(const Value& a, const Value& b, WorkBudget& budget);     // a - b
Value multiply(const Value& a, const Value& b, WorkBudget& budget);     // a * b
Value divide(const Value& a, const Value& b, WorkBudget& budget);       // a / b
Value floor_divide(const Value& a, const Value& b, WorkBudget& budget); // a // b
Value remainder(const Value& a, const Value& b, WorkBudget& budget);    // a % b
Value power(const Value& a, const Value& b, WorkBudget& budget);        // a ** b
Value negate(const Value& a, WorkBudget& budget);                       // -a
Value unary_plus(const Value& a, WorkBudget& budget);                   // +a

} // namespace tavrin
