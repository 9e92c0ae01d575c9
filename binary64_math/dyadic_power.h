#pragma once

#include <optional>

namespace tavrin {

// RN(x^y), ties to even, subnormals and overflow included, for a positive finite x and a finite y
// other than 0 whenever x^y is a dyadic rational M * 2^q with an odd M < 2^64: every power that is
// a binary64 number or lies exactly halfway between two of them (or between 0 and the smallest
// subnormal) is one. Empty for every other power, which is irrational or has a larger odd part,
// so that it lies neither on a binary64 number nor on a midpoint.
//
// With x = m * 2^e and y = n * 2^-f, m and n odd: for f = 0 (or y = n * 2^g) x^y = m^y * 2^(e y),
// dyadic exactly when m = 1 or y is a positive integer; for f > 0 x^y is rational only when m is a
// perfect 2^f-th power m' and 2^f divides e, and then x^y = m'^n * 2^(e n / 2^f).
std::optional<double> dyadic_power(double x, double y);

} // namespace tavrin
