/*
 * Runs each costly function in two stages, charging the caller's budget ahead of each stage. The
 * public functions only pair prices with lambdas that capture the arguments by value; one template
 * holds the control flow, so the order of charge and work is the same for all of them.
 */
#include "calculator/values/charged_math.h"

#include <optional>

#include "binary64_math/argument.h"
#include "binary64_math/exponential.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/modulus.h"
#include "binary64_math/power.h"

namespace tavrin {

namespace {

// The fast path's result, or else the fallback's, each paid for before it runs. Every fast_f
// gives nearest_f's result whenever it gives one, and is empty exactly when nearest_f would
// need MPFR.
template <typename Fast, typename Nearest>
auto charged(WorkBudget& budget, double fast_cost, double fallback_cost, Fast fast,
             Nearest nearest) {
    budget.charge(fast_cost);
    // Tests whether a result is present, not its value, so a result of 0.0 still counts as
    // decided.
    if (const auto value = fast())
        return *value;
    // The fast price is not given back: an undecided exp costs 550 + 2500 = 3050 units.
    budget.charge(fallback_cost);
    return nearest();
}

} // namespace

double charged_pow(WorkBudget& budget, double x, double y) {
    return charged(
        budget, POW_FAST_COST, POW_FALLBACK_COST, [=] { return fast_pow(x, y); },
        [=] { return nearest_pow(x, y); });
}

double charged_exp(WorkBudget& budget, double x) {
    return charged(
        budget, EXP_FAST_COST, EXP_FALLBACK_COST, [=] { return fast_exp(x); },
        [=] { return nearest_exp(x); });
}

double charged_log(WorkBudget& budget, double x) {
    return charged(
        budget, LOG_FAST_COST, LOG_FALLBACK_COST, [=] { return fast_log(x); },
        [=] { return nearest_log(x); });
}

// polar_power charges HYPOT_FAST_COST itself for a real base, so a changed charge here must be
// matched there.
double charged_hypot(WorkBudget& budget, double x, double y) {
    return charged(
        budget, HYPOT_FAST_COST, HYPOT_FALLBACK_COST, [=] { return fast_hypot(x, y); },
        [=] { return nearest_hypot(x, y); });
}

double charged_atan2(WorkBudget& budget, double y, double x) {
    return charged(
        budget, ATAN2_FAST_COST, ATAN2_FALLBACK_COST, [=] { return fast_atan2(y, x); },
        [=] { return nearest_atan2(y, x); });
}

// One charge covers both sine and cosine.
SineAndCosine charged_sin_cos(WorkBudget& budget, double x) {
    return charged(
        budget, SIN_COS_FAST_COST, SIN_COS_FALLBACK_COST, [=] { return fast_sin_cos(x); },
        [=] { return nearest_sin_cos(x); });
}

} // namespace tavrin
