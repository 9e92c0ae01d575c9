#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/engine/rewrite_display_text.h"
#include "calculator/values/values.h"

namespace tavrin {

// The texts that stand in the display in place of a failed result.
inline constexpr std::string_view general_error_text = "Error";
inline constexpr std::string_view zero_division_error_text = "Div by Zero";

// The text shown for a failure of this reason: "Div by Zero" for a division by zero, "Error" for
// every other reason. The one place where a failure's reason becomes a display text.
std::string_view error_text(FailureReason reason);

// The rewriting of a display text, charged by its length before it starts: the work of counting
// what its text may grow to and then writing it (at most about 18 ns a byte measured, for a text
// of "π" alone). Its memory, the bytes it allocates for its text (rewritten_capacity in
// calculator/engine/rewrite_display_text.h), is held before the text is allocated.
inline constexpr double REWRITE_COST_PER_BYTE = 30.0;

// The longest display text, in bytes of UTF-8, that "=" evaluates; a longer one is the general
// failure at once, from its length alone, before any of its work. It is the longest text whose
// rewriting the work budget can pay for (WORK_BUDGET / REWRITE_COST_PER_BYTE): a longer one could
// never be evaluated within it. That is far beyond what anyone types: 1,333,333 digits or
// brackets, or 666,666 "π", "×" or "÷" (two bytes each). The costliest text of this length, "π"
// alone, is rewritten within the memory budget (19.3 MB, held) and refused by the charge of reading
// it.
inline constexpr std::size_t LONGEST_EVALUATED_DISPLAY = 1'333'333;
static_assert(LONGEST_EVALUATED_DISPLAY ==
              static_cast<std::size_t>(WORK_BUDGET / REWRITE_COST_PER_BYTE));
static_assert(REWRITTEN_BYTES_PER_BYTE * static_cast<double>(LONGEST_EVALUATED_DISPLAY) <=
              MEMORY_BUDGET);

// What "=" makes of a display text (UTF-8): the text is rewritten into the expression language,
// evaluated, and its value written as the result text (a rational through its 28-digit decimal
// quotient, every other value through its canonical text). Throws ZeroDivisionFailure or
// GeneralFailure (calculator/values/failures.h) exactly as the evaluation and the formatting do.
// Each call owns one budget (calculator/values/work_budget.h) for all of it, from the rewriting
// to the result text: a text whose work or memory would exceed it, or a text longer than
// LONGEST_EVALUATED_DISPLAY, is the general failure.
std::string display_result(std::string_view display_text);

} // namespace tavrin
