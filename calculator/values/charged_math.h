#pragma once

#include "binary64_math/sine_cosine.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The correctly rounded functions of binary64_math, each charged to a budget as it runs: first
// the price of its fast path, then, only when the fast path leaves the result undecided, the
// price of the MPFR fallback, before the fallback starts. A budget that cannot pay a price throws
// GeneralFailure before the work it pays for. The results are those of nearest_pow, nearest_exp
// and the others, whatever the arguments.
double charged_pow(WorkBudget& budget, double x, double y);
double charged_exp(WorkBudget& budget, double x);
double charged_log(WorkBudget& budget, double x);
double charged_hypot(WorkBudget& budget, double x, double y);
double charged_atan2(WorkBudget& budget, double y, double x);
SineAndCosine charged_sin_cos(WorkBudget& budget, double x);

// The prices, in work units (calculator/values/work_budget.h): for each function the time of
// its costliest arguments found on that path, as measured by the benchmark named beside the price
// (bench/values/charge_calibration_bench.cpp, in bench_values), with about 40% to spare for a
// loaded machine, so near 0.7 ns a unit. A fast path's price covers all of its steps, the most
// accurate one on the slowest hard-to-round argument of the tests included; a fallback's covers
// MPFR's own work on the hardest arguments found (subnormal and border results, huge and
// hard-to-round sine and cosine arguments), not its fast path's.
inline constexpr double POW_FAST_COST = 600.0;           // price/pow_fast_hardest_argument
inline constexpr double POW_FALLBACK_COST = 24000.0;     // price/pow_fallback_subnormal_result
inline constexpr double EXP_FAST_COST = 550.0;           // price/exp_fast_hardest_argument
inline constexpr double EXP_FALLBACK_COST = 2500.0;      // price/exp_fallback_subnormal_result
inline constexpr double LOG_FAST_COST = 400.0;           // price/log_fast_hardest_argument
inline constexpr double LOG_FALLBACK_COST = 7000.0;      // price/log_fallback_next_to_one
inline constexpr double HYPOT_FAST_COST = 200.0;         // price/hypot_fast_hardest_argument
inline constexpr double HYPOT_FALLBACK_COST = 1000.0;    // price/hypot_fallback_subnormal_result
inline constexpr double ATAN2_FAST_COST = 600.0;         // price/atan2_fast_hardest_argument
inline constexpr double ATAN2_FALLBACK_COST = 5000.0;    // price/atan2_fallback_ordinary_argument
inline constexpr double SIN_COS_FAST_COST = 650.0;       // price/sin_cos_fast_hardest_argument
inline constexpr double SIN_COS_FALLBACK_COST = 21000.0; // price/sin_cos_fallback_hard_argument

} // namespace tavrin
