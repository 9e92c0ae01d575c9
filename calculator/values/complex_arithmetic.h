#pragma once

#include "calculator/values/value.h"
#include "calculator/values/work_budget.h"

namespace tavrin {

// Complex arithmetic on two binary64 parts. A real operand takes part as a real number: it
// changes only the real part of a sum, and multiplies or divides both parts.
Complex complex_add(Complex a, Complex b);
Complex complex_add(Complex a, double b);
Complex complex_subtract(Complex a, Complex b);
Complex complex_subtract(Complex a, double b);
Complex complex_subtract(double a, Complex b);  // the imaginary part is negated
Complex complex_multiply(Complex a, Complex b); // (ac - bd, ad + bc)
Complex complex_multiply(Complex a, double b);

// Smith's division, scaling by the larger part of the divisor. Throws ZeroDivisionFailure for a
// zero divisor.
Complex complex_divide(Complex a, Complex b);
Complex complex_divide(Complex a, double b);

// a ** b. A real integral exponent of magnitude at most 100 is computed by repeated squaring
// (a negative one as 1 / a^|n|); any other exponent through the polar form, with the correctly
// rounded modulus, argument, pow, exp, ln, cos and sin of binary64_math. Zero to a power with a
// negative real part or a nonzero imaginary part throws ZeroDivisionFailure; an infinite part of
// the result throws GeneralFailure. The functions of the polar form are charged to `budget` as
// they run (calculator/values/charged_math.h), and repeated squaring by its price below; a real
// base's modulus and argument, known without evaluation, are charged as the functions would be.
Complex complex_power(Complex a, Complex b, WorkBudget& budget);

// At most 14 complex products and a quotient, about 21 ns (complex_power_squaring in
// bench/values/charge_calibration_bench.cpp).
inline constexpr double COMPLEX_SQUARING_COST = 30.0;

} // namespace tavrin
