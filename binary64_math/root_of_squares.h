#pragma once

#include "binary64_math/double_double.h"

namespace tavrin {

// s = a^2 + b^2 held exactly as two exact squares, in a scale where every partial product of
// two_product is exact: a in [2^-478, 2^501) and no bit of b below 2^-530, or a and b integers
// below 2^52.
struct SumOfSquares {
    DoubleDouble a2;
    DoubleDouble b2;
};

SumOfSquares sum_of_squares(double a, double b);

// RN(sqrt(s)) among the binary64 numbers (integral = false, the root normal), or among the
// integers (integral = true, the root below 2^53), starting from a candidate within 1.5 steps of
// the root: the residual s - c^2 against the squares of the midpoints beside c, and where that
// is too near to tell, those comparisons exactly.
double nearest_root(const SumOfSquares& s, double candidate, bool integral);

// s - c^2 within RESIDUAL_ERROR * s (for a c within 1.5 steps of sqrt(s)): the first step.
double residual(const SumOfSquares& s, double candidate);
inline constexpr double RESIDUAL_ERROR = 0x1p-98;

} // namespace tavrin
