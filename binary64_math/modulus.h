#pragma once

#include <optional>

namespace tavrin {

// sqrt(x^2 + y^2) rounded to the nearest binary64 for every x and y, without intermediate
// overflow or underflow, with the special values of C's hypot: +inf when either is infinite
// (even if the other is a NaN), otherwise NaN when either is a NaN.
double nearest_hypot(double x, double y);

// nearest_hypot(x, y) for finite x and y when the double-double evaluation decides it; empty
// otherwise (then MPFR).
std::optional<double> fast_hypot(double x, double y);

} // namespace tavrin
