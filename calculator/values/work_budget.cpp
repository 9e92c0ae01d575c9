/*
 * Throws a default-constructed GeneralFailure, so a call never returns normally.
 */
#include "calculator/values/work_budget.h"

#include "calculator/values/failures.h"

namespace tavrin {

void WorkBudget::refuse() {
    throw GeneralFailure{};
}

} // namespace tavrin
