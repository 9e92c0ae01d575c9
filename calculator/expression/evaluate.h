#pragma once

#include <string_view>

#include "calculator/values/values.h"

namespace tavrin {

// Tokenises, parses and then evaluates an expression of the calculator's expression language
// (integers, 0x literals, floating and imaginary literals, Fraction('I.F'), math.sqrt(...),
// + - * / // % ** and signs). Any text at all gives a value or throws ZeroDivisionFailure /
// GeneralFailure (calculator/values/failures.h); a malformed text is the general failure
// before anything is computed. Reading the text, every step and every operation charge their
// work, and the values waiting on the stack are held, in `budget` (calculator/values/
// work_budget.h); whatever would take it beyond its work or its memory is the general failure.
Value evaluate(std::string_view expression, WorkBudget& budget);

} // namespace tavrin
