#include "calculator/engine/display_result.h"

#include "calculator/engine/rewrite_display_text.h"
#include "calculator/expression/evaluate.h"
#include "calculator/values/values.h"

namespace tavrin {

std::string_view error_text(FailureReason reason) {
    return reason == FailureReason::zero_division ? zero_division_error_text : general_error_text;
}

std::string display_result(std::string_view display_text) {
    WorkBudget budget;
    const auto bytes = static_cast<double>(display_text.size());
    budget.charge(REWRITE_COST_PER_BYTE * bytes);
    budget.hold(REWRITTEN_BYTES_PER_BYTE * bytes);
    const std::string expression = rewrite_display_text(display_text);
    return result_text(evaluate(expression, budget), budget);
}

} // namespace tavrin
