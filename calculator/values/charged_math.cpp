#include "calculator/values/charged_math.h"

#include <cmath>
#include <optional>

#include "binary64_math/argument.h"
#include "binary64_math/decided_rounding.h"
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
    if (const auto value = fast())
        return *value;
    budget.charge(fallback_cost);
    return nearest();
}

// nearest_sin_cos(x) when neither part needs MPFR, from one evaluation for both where the
// approximations of sine_cosine.h apply (2^-27 <= |x| < 2^19), and from fast_sin and fast_cos,
// which answer at once, elsewhere. (Just fast_sin_cos(x), once binary64_math has it.)
std::optional<SineAndCosine> fast_sine_and_cosine(double x) {
    const double magnitude = std::fabs(x);
    std::optional<double> sine, cosine;
    if (magnitude >= 0x1p-27 && magnitude < 0x1p19) {
        const SineCosine quick = quick_sin_cos_approximation(x);
        sine = nearest_if_decided(quick.sine);
        cosine = nearest_if_decided(quick.cosine);
        if (!sine || !cosine) {
            const SineCosine accurate = sin_cos_approximation(x);
            if (!sine)
                sine = nearest_if_decided(accurate.sine);
            if (!cosine)
                cosine = nearest_if_decided(accurate.cosine);
        }
    } else {
        sine = fast_sin(x);
        cosine = fast_cos(x);
    }
    if (!sine || !cosine)
        return std::nullopt;
    return SineAndCosine{*sine, *cosine};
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

SineAndCosine charged_sin_cos(WorkBudget& budget, double x) {
    return charged(
        budget, SIN_COS_FAST_COST, SIN_COS_FALLBACK_COST, [=] { return fast_sine_and_cosine(x); },
        [=] { return nearest_sin_cos(x); });
}

} // namespace tavrin
