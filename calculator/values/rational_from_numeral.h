#pragma once

#include <gmpxx.h>

#include <string_view>

#include "calculator/values/work_budget.h"

namespace tavrin {

// The exact rational of a decimal numeral "I.F" (digits, a point, digits; leading zeros allowed),
// in lowest terms, its work charged to `budget`. Throws GeneralFailure when either digit run has
// more than 4300 digits.
mpq_class rational_from_numeral(std::string_view numeral, WorkBudget& budget);

} // namespace tavrin
