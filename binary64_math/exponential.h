#pragma once

#include <optional>

#include "binary64_math/decided_rounding.h"
#include "binary64_math/double_double.h"

namespace tavrin {

// e^x rounded to the nearest binary64 (ties to even) for every x, with the special values of
// C's exp: exp(NaN) = NaN, exp(+inf) = +inf, exp(-inf) = +0, an overflow gives +inf and an
// underflow a subnormal or +0.
double nearest_exp(double x);

// nearest_exp(x) for every x but those that even the third, fixed-point step leaves undecided
// (then MPFR): a binary64 step first within +-708 (in fused multiply-adds where the processor has
// them, chosen at start; the same results either way), NaN, infinities, the overflow and underflow
// thresholds and the borders beyond, then a double-double step and a fixed-point one, each tried
// only where the one before cannot decide; subnormal and overflowing results included.
std::optional<double> fast_exp(double x);

// e^z as value * 2^exponent, for |z.hi| <= 746 and |z.lo| <= ulp(z.hi): value in [0.99, 2.01],
// within a relative 2^-85 of the exact e^z / 2^exponent (about 2^-96 in fact; see the .cpp).
struct ScaledApproximation {
    Approximation approximation;
    int exponent = 0;
};
ScaledApproximation exp_approximation(DoubleDouble z);

// The same, quicker, within 2^-63 (2^-67.6 in fact; about 2^-68.6 measured): tried first.
ScaledApproximation quick_exp_approximation(DoubleDouble z);

} // namespace tavrin
