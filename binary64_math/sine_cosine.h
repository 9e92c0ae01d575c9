#pragma once

#include <optional>

#include "binary64_math/decided_rounding.h"

namespace tavrin {

// sin x and cos x (x in radians) rounded to the nearest binary64 for every x, with the special
// values of C's sin and cos: NaN for a NaN or an infinite x, sin(+-0) = +-0, cos(+-0) = 1.
double nearest_sin(double x);
double nearest_cos(double x);

// nearest_sin(x) and nearest_cos(x) at once, from one evaluation.
struct SineAndCosine {
    double sine = 0.0;
    double cosine = 0.0;
};
SineAndCosine nearest_sin_cos(double x);

// nearest_sin(x), nearest_cos(x) and nearest_sin_cos(x) for every x (special values included)
// that the quick, the double-double or else the precise evaluation decides; empty only where
// MPFR must decide (hard to round beyond the precise step's 2^-180).
std::optional<double> fast_sin(double x);
std::optional<double> fast_cos(double x);
std::optional<SineAndCosine> fast_sin_cos(double x);

// sin x and cos x for finite x, |x| >= 2^-27, each with its error bound, which grows as the
// reduced argument r = x - k * pi/2 approaches 0 (r from the five parts of pi/2 below 2^19,
// from the exact reduction above; a bound of 1 where that reduction refuses x).
struct SineCosine {
    Approximation sine;
    Approximation cosine;
};
SineCosine sin_cos_approximation(double x);

// The same, quicker, with bounds near 2^-61, tried first: from x = k * pi/128 + t and a table of
// the whole turn (t exact enough that the bound holds however near 0 the result is), t from the
// parts of pi/128 below 2^19 and from reduce_to_steps above; where that refuses x (beside a
// multiple of pi/128), from the exact reduction (a bound that grows as the reduced argument
// approaches 0).
SineCosine quick_sin_cos_approximation(double x);

} // namespace tavrin
