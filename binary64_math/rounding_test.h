#pragma once

#include <optional>

#include "binary64_math/double_double.h"

namespace tavrin {

// RN(v) when every real number within `error` of hi + lo rounds to the same binary64, the one
// returned; empty otherwise. Needs hi = RN(hi + lo), hi + lo + error finite, and error at least
// twice the proven bound of |v - (hi + lo)| and above 2^-104 |hi|: then RN(lo + error) and
// RN(lo - error) still bracket the interval, and RN is monotone.
inline std::optional<double> nearest_within(DoubleDouble value, double error) {
    const double above = value.hi + (value.lo + error);
    const double below = value.hi + (value.lo - error);
    if (above == below)
        return above;
    return std::nullopt;
}

} // namespace tavrin
