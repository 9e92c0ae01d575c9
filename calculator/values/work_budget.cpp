#include "calculator/values/work_budget.h"

#include "calculator/values/failures.h"

namespace tavrin {

namespace {

// The one budget of this thread: how many scopes are open and what they have spent.
struct OpenBudget {
    std::size_t depth = 0;
    double spent = 0.0;
};

thread_local OpenBudget open_budget;

} // namespace

WorkScope::WorkScope() noexcept {
    if (open_budget.depth++ == 0)
        open_budget.spent = 0.0;
}

WorkScope::~WorkScope() {
    --open_budget.depth;
}

void charge_work(double units) {
    const double total = open_budget.depth == 0 ? units : open_budget.spent + units;
    if (!(total <= WORK_BUDGET))
        throw GeneralFailure{};
    if (open_budget.depth != 0)
        open_budget.spent = total;
}

double work_spent() noexcept {
    return open_budget.depth == 0 ? 0.0 : open_budget.spent;
}

} // namespace tavrin
