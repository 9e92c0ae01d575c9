#pragma once

#include <optional>

#include "binary64_math/decided_rounding.h"

namespace tavrin {

// ln x rounded to the nearest binary64 for every x, with the special values of C's log:
// log(NaN) = NaN, log(x < 0) = NaN, log(+-0) = -inf, log(+inf) = +inf, log(1) = +0.
double nearest_log(double x);

// log2 x rounded to the nearest binary64, with the same special values (log2(2^k) = k).
double nearest_log2(double x);

// nearest_log(x) and nearest_log2(x) for every x but those that even the third, fixed-point step
// leaves undecided (then MPFR): zeros, negatives, infinities and NaN up front, then a binary64
// step (which gives ln 1 = +0 and log2 2^k = k at once), a double-double one and a fixed-point
// one, each tried only where the one before cannot decide.
std::optional<double> fast_log(double x);
std::optional<double> fast_log2(double x);

// ln x for a positive, finite x other than 1, subnormals included: within a relative 2^-85 of
// the exact value (about 2^-92 in fact; see the .cpp). The second step, after the first.
Approximation log_approximation(double x);

} // namespace tavrin
