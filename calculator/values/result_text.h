#pragma once

#include <string>

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The text the calculator shows for a value: a rational through its 28-digit decimal quotient,
// positional, without trailing zeros or a bare point; an integer as its digits (GeneralFailure
// beyond 4300 digits); a floating value as its shortest round-trip text; a complex value as
// "2j" or "(1+0j)"; the empty group as "()". The work and the memory of the text, showing it
// included (calculator/values/work_cost.h), are charged to `budget` before it is written, so a
// text too long to show within the budget is the general failure, never a text cut short.
std::string result_text(const Value& value, WorkBudget& budget);

} // namespace tavrin
