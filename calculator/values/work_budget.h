#pragma once

#include <cstddef>

#include "calculator/values/failures.h"

namespace tavrin {

// The work that one evaluation may spend, in work units (calibrated so that a unit is about a
// nanosecond of GMP's work on a current desktop machine). Every step estimates its cost from the
// sizes of what it works on (calculator/values/work_cost.h) and charges it before it computes
// anything; the charge that would take the total beyond the budget fails with GeneralFailure
// instead. The outcome depends only on the text, never on timing, so the same text always gives
// the same result.
inline constexpr double WORK_BUDGET = 40e6;

// The bytes one evaluation may hold alive at once: the rewritten text, the parsed program, the
// values waiting on the evaluation stack, the working memory of the operation in progress and the
// result text. Also judged from sizes alone, before anything is allocated.
inline constexpr double MEMORY_BUDGET = 32.0 * 1024 * 1024;

// The budget of one evaluation, from the text to its result text. Whoever starts an evaluation
// owns one and hands it to every step; it keeps no state beyond its own two totals.
class WorkBudget {
  public:
    // Adds `units` to the work spent, or throws GeneralFailure (adding nothing) when the total
    // would then exceed WORK_BUDGET.
    void charge(double units) {
        const double total = spent_ + units;
        if (!(total <= WORK_BUDGET))
            throw GeneralFailure{FailureReason::work_budget};
        spent_ = total;
    }

    // Counts `bytes` as held until they are released, or throws GeneralFailure (holding
    // nothing) when the bytes held would then exceed MEMORY_BUDGET.
    void hold(double bytes) {
        need(bytes);
        held_ += bytes;
    }

    void release(double bytes) noexcept { held_ = held_ > bytes ? held_ - bytes : 0.0; }

    // Throws GeneralFailure when `bytes` more could not be held now: the working memory of an
    // operation, which it gives back before it returns.
    void need(double bytes) const {
        if (!(held_ + bytes <= MEMORY_BUDGET))
            throw GeneralFailure{FailureReason::memory_budget};
    }

    double spent() const noexcept { return spent_; }
    double held() const noexcept { return held_; }

  private:
    double spent_ = 0.0;
    double held_ = 0.0;
};

} // namespace tavrin
