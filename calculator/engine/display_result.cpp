#include "calculator/engine/display_result.h"

#include "calculator/engine/rewrite_display_text.h"
#include "calculator/expression/evaluate.h"

namespace tavrin {

std::string display_result(std::string_view display_text) {
    // The rewritten text is kept outside this frame, which then has nothing to clean up when
    // the evaluation fails: a failure unwinds through it at no cost.
    thread_local std::string expression;
    expression = rewrite_display_text(display_text);
    return evaluate_to_text(expression);
}

} // namespace tavrin
