#pragma once

#include <cstddef>

namespace tavrin {

// The work that one evaluation may spend, in work units (calibrated so that a unit is about a
// nanosecond of GMP's work on a current desktop machine). Every exact operation estimates its
// cost from the sizes of its operands (calculator/values/work_cost.h) and charges it before it
// computes anything; the charge that would take the total beyond the budget fails with
// GeneralFailure instead. The outcome depends only on the operands, never on timing, so the same
// text always gives the same result.
inline constexpr double WORK_BUDGET = 40e6;

// Opens a budget for everything computed on this thread while it lives. The outermost scope
// starts from nothing; a scope opened inside another shares the outer one's total, so an
// evaluation and the formatting of its result can be covered together.
class WorkScope {
  public:
    WorkScope() noexcept;
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
};

// Adds `units` to the total of the open scope, or throws GeneralFailure (adding nothing) when
// the total would then exceed WORK_BUDGET. Outside every scope a charge is judged on its own.
void charge_work(double units);

// The units charged so far in the open scope; 0 outside every scope.
double work_spent() noexcept;

} // namespace tavrin
