#pragma once

#include <optional>

namespace tavrin {

// x^y rounded to the nearest binary64 (ties to even) for every x and y, exact and halfway cases
// included, with the special values of C's pow (C17 Annex F): pow(x, +-0) = 1 even for a NaN x,
// pow(1, y) = 1 even for a NaN y, a negative x gives a NaN for a non-integral y and the sign of
// the power of |x| for an odd y, zeros and infinities by their rules; an overflow gives an
// infinity and an underflow a subnormal or a zero.
double nearest_pow(double x, double y);

// nearest_pow(x, y) for every x and y that need no MPFR call: the special values; results that
// are plainly an overflow, 0 or 1; exact and halfway powers, decided from their integers; and
// every other power that e^(y ln x) decides, first quickly (y ln x in double-double from tables,
// in fused multiply-adds where the processor has them, then the exponential's first step), then
// in triple-double. Empty otherwise (then MPFR), about once in 10^8 random bit patterns.
std::optional<double> fast_pow(double x, double y);

} // namespace tavrin
