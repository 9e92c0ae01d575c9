#pragma once

#include <gmpxx.h>

#include <string>

#include "calculator/values/work_budget.h"

namespace tavrin {

// A decimal number (-1)^negative * coefficient * 10^exponent, coefficient >= 0.
struct DecimalNumber {
    bool negative = false;
    mpz_class coefficient;
    long exponent = 0;
};

// Precision and exponent range of the decimal quotient.
inline constexpr int DECIMAL_PRECISION = 28;
inline constexpr long DECIMAL_EMAX = 999'999;
inline constexpr long DECIMAL_EMIN = -999'999;
inline constexpr long DECIMAL_ETINY = DECIMAL_EMIN - (DECIMAL_PRECISION - 1);

// n / d in decimal floating point (d > 0): an exact quotient of at most DECIMAL_PRECISION
// significant digits with the exponent nearest to 0 (trailing zeros of the coefficient stripped
// while the exponent is below 0); otherwise rounded half-even to a coefficient of exactly
// DECIMAL_PRECISION digits. Below 10^Emin the exponent is held at Etiny and digits are lost (down
// to zero). Throws GeneralFailure when the result reaches 10^(Emax + 1). Only the needed digits
// are computed, so operands of any size are fast; their work and memory are charged to `budget`.
DecimalNumber decimal_quotient(const mpz_class& n, const mpz_class& d, WorkBudget& budget);

// Fixed-point text of a decimal number, never with an exponent: "-" for a negative one, the
// digits before the point (at least "0"), then for a negative exponent "." and exactly
// -exponent digits. 3 * 10^-2 gives "0.03", 25 * 10^1 gives "250", 100 * 10^-2 gives "1.00".
std::string fixed_point_text(const DecimalNumber& number);

} // namespace tavrin
