#include "calculator/values/square_root.h"

#include <cmath>

#include "calculator/values/failures.h"
#include "calculator/values/to_binary64.h"

namespace tavrin {

Value square_root(const Value& value, WorkBudget& budget) {
    const double x = to_binary64(value, budget); // GeneralFailure for complex and the empty group
    if (x < 0.0)
        throw GeneralFailure{FailureReason::negative_square_root};
    return std::sqrt(x);
}

} // namespace tavrin
