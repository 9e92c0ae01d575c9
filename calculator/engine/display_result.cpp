#include "calculator/engine/display_result.h"

namespace tavrin {

std::string_view error_text(FailureReason reason) {
    return reason == FailureReason::zero_division ? zero_division_error_text : general_error_text;
}

} // namespace tavrin
