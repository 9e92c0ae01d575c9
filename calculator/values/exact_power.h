#pragma once

#include <gmpxx.h>

#include "calculator/values/work_budget.h"

namespace tavrin {

// a ** b for an exact base and a nonnegative integer exponent, exact. 0, 1 and -1 to any such
// power are computed at once; otherwise GeneralFailure when the result would exceed
// MAX_EXACT_BITS (calculator/values/exact_size_limit.h), judged before computing it, and its work
// and memory charged to `budget`.
mpz_class integer_power(const mpz_class& base, const mpz_class& exponent, WorkBudget& budget);

// a ** b for a rational base and any integer exponent, exact; a negative exponent gives the
// reciprocal power. ZeroDivisionFailure for zero to a negative power; GeneralFailure as above.
mpq_class rational_power(const mpq_class& base, const mpz_class& exponent, WorkBudget& budget);

} // namespace tavrin
