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

// The binary64 nearest to a value known within PRECISE_TRIGONOMETRIC_ERROR of its magnitude
// (2^12 units of its significand's last bit), when every number so near rounds alike; empty
// when it lies within that distance of a midpoint. For magnitudes in [2^-1000, 1].
std::optional<double> nearest_within_precise_bound(const WideReal& value);

} // namespace tavrin
