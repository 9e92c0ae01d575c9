#include "calculator/engine/display_result.h"

#include "calculator/engine/rewrite_display_text.h"
#include "calculator/expression/evaluate.h"
#include "calculator/values/result_text.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

std::string display_result(std::string_view display_text) {
    const WorkScope budget; // the evaluation and the result text share one budget
    return result_text(evaluate(rewrite_display_text(display_text)));
}

} // namespace tavrin
