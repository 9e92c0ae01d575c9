#pragma once

#include <optional>

#include "binary64_math/decided_rounding.h"
#include "binary64_math/double_double.h"

namespace tavrin {

// e^x rounded to the nearest binary64 (ties to even) for every x, with the special values of
// C's exp: exp(NaN) = NaN, exp(+inf) = +inf, exp(-inf) = +0, an overflow gives +inf and an
// underflow a subnormal or +0.
double nearest_exp(double x);

// nearest_exp(x) when the quick or else the double-double evaluation decides it, or x lies far
// beyond the overflow or underflow threshold; empty otherwise (then MPFR).
std::optional<double> fast_exp(double x);

// e^z as value * 2^exponent, for |z.hi| <= 746 and |z.lo| <= ulp(z.hi): value in [0.99, 2.01],
// within a relative 2^-85 of the exact e^z / 2^exponent (about 2^-96 in fact; see the .cpp).
struct ScaledApproximation {
    Approximation approximation;
    int exponent = 0;
};
ScaledApproximation exp_approximation(DoubleDouble z);

// The same, quicker, within 2^-63 (about 2^-66): tried first.
ScaledApproximation quick_exp_approximation(DoubleDouble z);

} // namespace tavrin
