#pragma once

#include <gmpxx.h>

#include <string>

namespace tavrin {

// The decimal digits of n, "-" before a negative one. Throws GeneralFailure when |n| has more
// than 4300 digits, found out without converting it.
std::string integer_text(const mpz_class& n);

} // namespace tavrin
