/*
 * Runs a display text through rewriting, evaluation and formatting under a single budget, and maps
 * failure reasons to the texts shown.
 */
#include "calculator/engine/display_result.h"

#include "calculator/engine/rewrite_display_text.h"
#include "calculator/expression/evaluate.h"
#include "calculator/values/values.h"

namespace tavrin {

std::string_view error_text(FailureReason reason) {
    return reason == FailureReason::zero_division ? zero_division_error_text : general_error_text;
}

std::string display_result(std::string_view display_text) {
    if (display_text.size() > LONGEST_EVALUATED_DISPLAY)
        throw GeneralFailure{FailureReason::work_budget};
    WorkBudget budget;
    budget.charge(REWRITE_COST_PER_BYTE * static_cast<double>(display_text.size()));
    const std::size_t capacity = rewritten_capacity(display_text);
    budget.hold(static_cast<double>(capacity));
    // Passing the capacity on reserves the same amount that was just held and spares a second
    // count of the text's growth.
    const std::string expression = rewrite_display_text(display_text, capacity);
    return result_text(evaluate(expression, budget), budget);
}

} // namespace tavrin
