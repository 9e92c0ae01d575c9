#pragma once

#include <optional>

#include "binary64_math/decided_rounding.h"

namespace tavrin {

// The argument of the point (x, y) in [-pi, pi], atan2(y, x), rounded to the nearest binary64
// for every y and x, with the special values of C's atan2 (C17 Annex F): a NaN for a NaN
// operand; for y = +-0: +-0 when x > 0 or x = +0, +-pi when x < 0 or x = -0; +-pi/2 for x = +-0
// and y != 0; for infinities +-pi/4, +-3pi/4, +-pi/2, +-0 or +-pi by quadrant, the sign that of y.
double nearest_atan2(double y, double x);

// nearest_atan2(y, x) whenever it needs no MPFR: special values, zeros and infinities at once;
// operands more than 2^599 apart in size at once too (y/x decided exactly, or the rounding of
// +-pi/2 or +-pi); otherwise when the quick, the double-double or the triple-double evaluation
// decides it. Empty otherwise (then MPFR; no argument is known to need it).
std::optional<double> fast_atan2(double y, double x);

// atan2(y, x) for finite nonzero y and x, quickly (within 2^-64: the first step, mostly in
// binary64, unless |y| is more than 2^899 times smaller than x > 0) and accurately (within
// 2^-88: the second, in double-double, for y and x within 2^900 of each other in size); empty
// for other operands.
std::optional<Approximation> quick_atan2_approximation(double y, double x);
std::optional<Approximation> atan2_approximation(double y, double x);

} // namespace tavrin
