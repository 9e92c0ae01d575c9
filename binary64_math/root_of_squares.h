#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/double_double.h"
#include "binary64_math/fused_product.h"

namespace tavrin {

// a^2 + b^2 - c^2 for a candidate as in nearest_root (below), within RESIDUAL_ERROR (a^2 + b^2):
// the first step. With u = 2^-53 and rho = a^2 + b^2 - c^2 (|rho| <= 7u s, s = a^2 + b^2, for c
// within 1.5 steps of sqrt(s)): c^2 - a^2 = (c - a)(c + a), c - a exact by Sterbenz's lemma (a <= c
// <= 2a), c + a exactly as s1 + e1; b^2 and (c - a) s1 exactly by two_product. The roundings that
// follow, of sums below 10u s, add at most 23u^2 s < 2^-101 s.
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

// RN(sqrt(a^2 + b^2)), with either Product of fused_product.h, for a >= b > 0 among
// the binary64 numbers (integral = false, the root normal), or among the integers (integral = true,
// a and b integers below 2^52), starting from a candidate c >= a within 1.5 steps of the root: the
// residual a^2 + b^2 - c^2 against the squares of the midpoints beside c, and where that is too
// near to tell, those comparisons exactly. a must lie in [2^-478, 2^501) with no bit of b below
// 2^-537 (every partial product of two_product exact), or a and b be integers.
template <typename Product>
INLINED_INTO_CALLER double nearest_root(double a, double b, double candidate, bool integral) {
    const double c = candidate;
    // The step to the neighbours of c, 2h, the same on both sides (a power of two c, whose
    // lower step is half the upper, is left to nearest_root_beside).
    double step = 1.0;
    if (!integral) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(c);
        if ((bits & 0x000fffffffffffffULL) == 0)
            return nearest_root_beside(a, b, c, integral);
        step = std::bit_cast<double>(bits + 1) - c; // exact
    }
    const double rho = residual<Product>(a, b, c);
    // c is the nearest when rho lies strictly between (c - h)^2 - c^2 = -2ch + h^2 and
    // (c + h)^2 - c^2 = 2ch + h^2, each moved inward by the residual's bound; the thresholds
    // +-2ch (1 - 2^-42) lie further in still: 2ch 2^-42 >= c^2 2^-96 (h >= c 2^-54, or h = 1/2
    // and c >= 1) covers the bound 2^-98 s, h^2, and the rounding of the product.
    constexpr double inward = 1.0 - 0x1p-42;
    if (std::fabs(rho) < c * (step * inward))
        return c;
    return nearest_root_beside(a, b, c, integral);
}

} // namespace tavrin
