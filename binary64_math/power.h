#pragma once

#include <optional>

namespace tavrin {

// x^y rounded to the nearest binary64 (ties to even) for every x and y, exact and halfway cases
// included, with the special values of C's pow (C17 Annex F): pow(x, +-0) = 1 even for a NaN x,
// pow(1, y) = 1 even for a NaN y, a negative x gives a NaN for a non-integral y and the sign of
// the power of |x| for an odd y, zeros and infinities by their rules; an overflow gives an
// infinity and an underflow a subnormal or a zero.
double nearest_pow(double x, double y);

// nearest_pow(x, y) for a positive finite x other than 1 and a finite y other than 0, when it is
// decided quickly: the IEEE square root for y = 1/2, repeated squaring in double-double for an
// integral |y| <= 1024, otherwise e^(y ln x) by the quick or else the double-double evaluations.
// Empty otherwise (then MPFR, which also gives the exact and halfway cases).
std::optional<double> fast_pow(double x, double y);

} // namespace tavrin
