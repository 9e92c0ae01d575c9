#pragma once

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The binary64 square root (correctly rounded, as IEEE 754 sqrt) of the binary64 nearest to an
// integer, rational or floating value. An exact argument is rounded to binary64 first, so the
// result is not always the nearest binary64 to its exact root.
// Throws GeneralFailure for a negative, complex or empty-group argument, or one out of range.
Value square_root(const Value& value, WorkBudget& budget);

} // namespace tavrin
