#pragma once

#include <optional>

namespace tavrin {

// sqrt(x^2 + y^2) rounded to the nearest binary64 for every x and y, without intermediate
// overflow or underflow, with the special values of C's hypot: +inf when either is infinite
// (even if the other is a NaN), otherwise NaN when either is a NaN. Decided in binary64 alone,
// exactly, for every operand: it never needs MPFR.
double nearest_hypot(double x, double y);

// nearest_hypot(x, y), for every x and y (it is never empty).
inline std::optional<double> fast_hypot(double x, double y) {
    return nearest_hypot(x, y);
}

} // namespace tavrin
