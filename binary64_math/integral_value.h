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

// The integer nearest to x (ties to even) for |x| < 2^51: adding 1.5 * 2^52 rounds away every
// fraction bit, and subtracting it again is exact.
inline double nearest_integer(double x) {
    constexpr double shift = 0x1.8p52;
    return (x + shift) - shift;
}

} // namespace tavrin
