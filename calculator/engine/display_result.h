#pragma once

#include <string>
#include <string_view>

#include "calculator/values/values.h"

namespace tavrin {

// The texts that stand in the display in place of a failed result.
inline constexpr std::string_view general_error_text = "Error";
inline constexpr std::string_view zero_division_error_text = "Div by Zero";

// The text shown for a failure of this reason: "Div by Zero" for a division by zero, "Error" for
// every other reason. The one place where a failure's reason becomes a display text.
std::string_view error_text(FailureReason reason);

// The rewriting of a display text, charged by its length before it starts: the work of writing
// up to the longest rewritten text, and the memory of that text. No byte grows to more than 14.5
// (a "π" of two bytes becomes Fraction('3.141592653589793')).
inline constexpr double REWRITTEN_BYTES_PER_BYTE = 15.0;
inline constexpr double REWRITE_COST_PER_BYTE = 30.0;

// What "=" makes of a display text (UTF-8): the text is rewritten into the expression language,
// evaluated, and its value written as the result text (a rational through its 28-digit decimal
// quotient, every other value through its canonical text). Throws ZeroDivisionFailure or
// GeneralFailure (calculator/values/failures.h) exactly as the evaluation and the formatting do.
// Each call owns one budget (calculator/values/work_budget.h) for all of it, from the rewriting
// to the result text: a text whose work or memory would exceed it is the general failure.
std::string display_result(std::string_view display_text);

} // namespace tavrin
