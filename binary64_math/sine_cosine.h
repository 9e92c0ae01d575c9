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

// nearest_sin(x) and nearest_cos(x) for |x| < 2^19 when the quick or else the double-double
// evaluation decides them; empty otherwise (then MPFR, which also reduces larger arguments).
std::optional<double> fast_sin(double x);
std::optional<double> fast_cos(double x);

// sin x and cos x for 2^-27 <= |x| < 2^19, each with its error bound, which grows as the
// reduced argument r = x - k * pi/2 approaches 0.
struct SineCosine {
    Approximation sine;
    Approximation cosine;
};
SineCosine sin_cos_approximation(double x);

// The same, quicker, with bounds near 2^-63 (for a reduced argument not too near 0): tried first.
SineCosine quick_sin_cos_approximation(double x);

} // namespace tavrin
