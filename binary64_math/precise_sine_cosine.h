#pragma once

#include <optional>

#include "binary64_math/reduction.h"

namespace tavrin {

enum class Trigonometric { sine, cosine };

// The relative error bound of precise_trigonometric.
inline constexpr double PRECISE_TRIGONOMETRIC_ERROR = 0x1p-180;

// sin x or cos x for finite x, 2^-27 <= |x|, within PRECISE_TRIGONOMETRIC_ERROR of its
// magnitude: from the exact reduction and Taylor polynomials in 192-bit fixed point. Empty when
// the reduction refuses x.
std::optional<WideReal> precise_trigonometric(double x, Trigonometric function);

// The binary64 nearest to it when that bound decides it; empty otherwise (then MPFR).
std::optional<double> precise_nearest(double x, Trigonometric function);

} // namespace tavrin
