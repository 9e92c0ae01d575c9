#pragma once

#include <string>

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The work charged for each character of a result text: what showing it costs. A line edit lays
// out and draws a long line at up to about 0.8 µs a character, so a result text of more than
// about 50,000 characters does not fit in one evaluation's budget and is the general failure,
// never a text cut short.
inline constexpr double RESULT_TEXT_COST_PER_CHARACTER = 800.0;

// The text the calculator shows for a value: a rational through its 28-digit decimal quotient,
// positional, without trailing zeros or a bare point; an integer as its digits (GeneralFailure
// beyond 4300 digits); a floating value as its shortest round-trip text; a complex value as
// "2j" or "(1+0j)"; the empty group as "()". The work and the memory of the text are charged to
// `budget` before it is written.
std::string result_text(const Value& value, WorkBudget& budget);

} // namespace tavrin
