#pragma once

#include <optional>

#include "binary64_math/double_double.h"

namespace tavrin {

// An approximation of an exact real result v: |v - value| <= relative_error * |value|.
struct Approximation {
    DoubleDouble value;
    double relative_error = 0.0;
};

// RN(v), the binary64 nearest to v, when the approximation decides it: when every real number
// within the error bound of value rounds to the same binary64. Empty otherwise (v may lie too near
// the midpoint between two binary64 numbers), and whenever |value.hi| is not in [2^-960, 2^1024)
// or is not finite, where the bound of the approximation might not hold or the result is not
// a normal number.
std::optional<double> nearest_if_decided(const Approximation& approximation);

} // namespace tavrin
