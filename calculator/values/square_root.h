#pragma once

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The correctly rounded binary64 square root of an integer, rational or floating value.
// Throws GeneralFailure for a negative, complex or empty-group argument, or one out of range.
Value square_root(const Value& value, WorkBudget& budget);

} // namespace tavrin
