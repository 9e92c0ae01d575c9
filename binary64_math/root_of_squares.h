#pragma once

#include <bit>
#include <cstdint>

#include "binary64_math/double_double.h"
#include "binary64_math/fused_product.h"

namespace tavrin {

// RN(sqrt(a^2 + b^2)) (nearest_root, with either Product of fused_product.h) for a >= b > 0 among
// the binary64 numbers (integral = false, the root normal), or among the integers (integral = true,
// a and b integers below 2^52), starting from a candidate c >= a within 1.5 steps of the root: the
// residual a^2 + b^2 - c^2 against the squares of the midpoints beside c, and where that is too
// near to tell, those comparisons exactly. a must lie in [2^-478, 2^501) with no bit of b below
// 2^-530 (every partial product of two_product exact), or a and b be integers.

// a^2 + b^2 - c^2 for such a candidate, within RESIDUAL_ERROR (a^2 + b^2): the first step.
// With u = 2^-53 and rho = a^2 + b^2 - c^2 (|rho| <= 7u s, s = a^2 + b^2, for c within 1.5 steps
// of sqrt(s)): c^2 - a^2 = (c - a)(c + a), c - a exact by Sterbenz's lemma (a <= c <= 2a), c + a
// exactly as s1 + e1; b^2 and (c - a) s1 exactly by two_product. The roundings that follow, of
// sums below 10u s, add at most 23u^2 s < 2^-101 s.
template <typename Product>
INLINED_INTO_CALLER double residual(double a, double b, double candidate) {
    const double difference = candidate - a;
    const DoubleDouble total = fast_two_sum(candidate, a);
    const DoubleDouble b2 = Product::of(b, b);
    const DoubleDouble p = Product::of(difference, total.hi);
    return (b2.hi - p.hi) + ((b2.lo - p.lo) - difference * total.lo);
}
inline constexpr double RESIDUAL_ERROR = 0x1p-98;

// nearest_root where the residual does not show c itself to be the nearest.
double nearest_root_beside(double a, double b, double candidate, bool integral);

template <typename Product>
INLINED_INTO_CALLER double nearest_root(double a, double b, double candidate, bool integral) {
    const double c = candidate;
    double half_down = 0.5;
    double half_up = 0.5;
    if (!integral) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(c);
        half_down = (c - std::bit_cast<double>(bits - 1)) / 2.0; // exact
        half_up = (std::bit_cast<double>(bits + 1) - c) / 2.0;
    }
    const double rho = residual<Product>(a, b, c);
    // The residual's bound, with the roundings of s, of the bound and of the thresholds (each
    // below 2u^2 s): (c + h)^2 - c^2 for the midpoints beside c.
    const double error = 2.0 * RESIDUAL_ERROR * (c * c);
    const double up = 2.0 * c * half_up + half_up * half_up;
    const double down = -2.0 * c * half_down + half_down * half_down;
    if (rho < up - error && rho > down + error)
        return c;
    return nearest_root_beside(a, b, c, integral);
}

} // namespace tavrin
