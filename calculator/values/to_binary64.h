#pragma once

#include <gmpxx.h>

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// The binary64 nearest to the exact quotient n / d (d != 0), ties to even, subnormal results
// included, its work charged to `budget`; computed from the operands directly, never from their
// rounded values. The sign of a zero result is the sign of the quotient (0 / -5 gives -0.0). Throws
// GeneralFailure when the rounded result is infinite.
double quotient_to_binary64(const mpz_class& n, const mpz_class& d, WorkBudget& budget);

// The binary64 nearest to an integer or a rational, ties to even; GeneralFailure beyond range.
double to_binary64(const mpz_class& n, WorkBudget& budget);
double to_binary64(const mpq_class& q, WorkBudget& budget);

// The binary64 of an integer, rational or floating value (a floating value as it is).
// Throws GeneralFailure for a complex value, the empty group or a conversion out of range.
double to_binary64(const Value& value, WorkBudget& budget);

} // namespace tavrin
