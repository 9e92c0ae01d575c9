#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

#include "calculator/values/work_budget.h"

namespace tavrin {

// The decimal digits of n, "-" before a negative one. Throws GeneralFailure when |n| has more
// than 4300 digits, found out without converting it. The conversion and the showing of the text
// (calculator/values/work_cost.h) are charged to `budget`.
std::string integer_text(const mpz_class& n, WorkBudget& budget);

// The integer of a run of digits in base 10 or 16 (the caller checks the digits), its work and
// memory charged to `budget`.
mpz_class integer_from_digits(std::string_view digits, int base, WorkBudget& budget);

} // namespace tavrin
