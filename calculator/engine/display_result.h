#pragma once

#include <string>
#include <string_view>

namespace tavrin {

// What "=" makes of a display text (UTF-8): the text is rewritten into the expression language,
// evaluated, and its value written as the result text (a rational through its 28-digit decimal
// quotient, every other value through its canonical text). Throws ZeroDivisionFailure or
// GeneralFailure (calculator/values/failures.h) exactly as the evaluation and the formatting do.
// The evaluation and the formatting share one work budget (calculator/values/work_budget.h).
std::string display_result(std::string_view display_text);

} // namespace tavrin
