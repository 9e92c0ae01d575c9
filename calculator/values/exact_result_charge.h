#pragma once

#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

// Makes room for an exact result of about `bits` bits whose arithmetic costs `work`, before it is
// computed: needs its working memory (the result and GMP's scratch space, three times the result)
// beyond what `budget` holds, and charges the work with the result's own cost (making it, and
// writing its fresh memory).
inline void charge_exact_result(double bits, double work, WorkBudget& budget) {
    const double bytes = bits / 8.0;
    budget.need(3.0 * bytes);
    budget.charge(work + EXACT_RESULT_COST + fresh_memory_cost(bytes));
}

} // namespace tavrin
