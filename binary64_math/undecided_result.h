#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace tavrin {

// A result that a step leaves undecided, passed on as NaN: a plain binary64 keeps the common path
// in a register, where an std::optional<double> may go through memory. No function here has a
// NaN result for a finite argument, so NaN for one is never a decided value.
inline constexpr double UNDECIDED = std::numeric_limits<double>::quiet_NaN();

inline bool is_undecided(double value, double x) {
    return std::isnan(value) && std::isfinite(x);
}

// value as a fast function's answer for x: empty where it is undecided.
inline std::optional<double> decided_unless_nan(double value, double x) {
    if (is_undecided(value, x))
        return std::nullopt;
    return value;
}

} // namespace tavrin
