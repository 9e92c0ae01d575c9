/*
 * Maps each failure reason to a string literal, which Failure::what() hands out, so nothing is
 * allocated and the pointer stays valid.
 */
#include "calculator/values/failures.h"

namespace tavrin {

const char* reason_name(FailureReason reason) noexcept {
    // Without a default label, a compiler can warn when a new enumerator has no case.
    switch (reason) {
    case FailureReason::malformed_text:
        return "malformed text";
    case FailureReason::nesting_limit:
        return "nesting limit";
    case FailureReason::digit_limit:
        return "digit limit";
    case FailureReason::exact_size_limit:
        return "exact size limit";
    case FailureReason::work_budget:
        return "work budget";
    case FailureReason::memory_budget:
        return "memory budget";
    case FailureReason::overflow:
        return "overflow";
    case FailureReason::unsupported_operand:
        return "unsupported operand";
    case FailureReason::unknown_name:
        return "unknown name";
    case FailureReason::not_callable:
        return "not callable";
    case FailureReason::negative_square_root:
        return "negative square root";
    case FailureReason::zero_division:
        return "division by zero";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "failure";
}

} // namespace tavrin
