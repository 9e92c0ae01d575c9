#pragma once

#include <string>
#include <string_view>

#include "calculator/values/value.h"

namespace tavrin {

// Tokenises, parses and then evaluates an expression of the calculator's expression language
// (integers, 0x literals, floating and imaginary literals, Fraction('I.F'), math.sqrt(...),
// + - * / // % ** and signs). Any text at all gives a value or throws ZeroDivisionFailure /
// GeneralFailure (calculator/values/failures.h); a malformed text is the general failure
// before anything is computed. The evaluation has one work budget
// (calculator/values/work_budget.h): an exact operation that would take it beyond WORK_BUDGET is
// the general failure.
Value evaluate(std::string_view expression);

// The result text of the expression's value (calculator/values/result_text.h), the evaluation
// and the formatting under one work budget. Throws as evaluate and result_text do.
std::string evaluate_to_text(std::string_view expression);

} // namespace tavrin
