#pragma once

#include <optional>

#include "binary64_math/decided_rounding.h"

namespace tavrin {

// The argument of the point (x, y) in [-pi, pi], atan2(y, x), rounded to the nearest binary64
// for every y and x, with the special values of C's atan2 (C17 Annex F): a NaN for a NaN
// operand; for y = +-0: +-0 when x > 0 or x = +0, +-pi when x < 0 or x = -0; +-pi/2 for x = +-0
// and y != 0; for infinities +-pi/4, +-3pi/4, +-pi/2, +-0 or +-pi by quadrant, the sign that of y.
double nearest_atan2(double y, double x);

// nearest_atan2(y, x) for finite nonzero y and x when the quick or else the double-double
// evaluation decides it; empty otherwise (then MPFR).
std::optional<double> fast_atan2(double y, double x);

// atan2(y, x) for finite nonzero y and x within 2^900 of each other in size, quickly (within
// 2^-63) and accurately (within 2^-88); empty for other operands.
std::optional<Approximation> quick_atan2_approximation(double y, double x);
std::optional<Approximation> atan2_approximation(double y, double x);

} // namespace tavrin
