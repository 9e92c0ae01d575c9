#include "calculator/values/work_budget.h"

#include "calculator/values/failures.h"

namespace tavrin {

void WorkBudget::charge(double units) {
    const double total = spent_ + units;
    if (!(total <= WORK_BUDGET))
        throw GeneralFailure{};
    spent_ = total;
}

void WorkBudget::hold(double bytes) {
    need(bytes);
    held_ += bytes;
}

void WorkBudget::release(double bytes) noexcept {
    held_ = held_ > bytes ? held_ - bytes : 0.0;
}

void WorkBudget::need(double bytes) const {
    if (!(held_ + bytes <= MEMORY_BUDGET))
        throw GeneralFailure{};
}

} // namespace tavrin
