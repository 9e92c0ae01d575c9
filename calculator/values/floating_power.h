#pragma once

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// a ** b for two binary64 values: the correctly rounded pow with C's special values
// (binary64_math/power.h), except that a finite negative base to a non-integral power gives the
// principal complex value, zero to a finite negative power throws ZeroDivisionFailure, and an
// infinite result of finite operands throws GeneralFailure. Its work is charged to `budget` as it
// goes (calculator/values/charged_math.h).
Value floating_power(double a, double b, WorkBudget& budget);

} // namespace tavrin
