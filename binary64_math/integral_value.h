#pragma once

#include <cmath>

namespace tavrin {

// Whether a binary64 value is an integer (finite, no fractional part), and an odd one.
inline bool is_integral(double x) {
    return std::isfinite(x) && std::floor(x) == x;
}

inline bool is_odd_integer(double x) {
    return is_integral(x) && std::fmod(x, 2.0) != 0.0;
}

} // namespace tavrin
