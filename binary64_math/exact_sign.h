#pragma once

#include <array>
#include <cstddef>

#include "binary64_math/double_double.h"

namespace tavrin {

// The sign (-1, 0 or +1) of the exact sum of some binary64 numbers, none of them infinite or NaN
// and no partial sum overflowing. Shewchuk's growing expansion: each term is added into a
// nonoverlapping expansion (ordered by increasing magnitude) by a chain of exact two_sums, which
// keeps it nonoverlapping; the sign of such an expansion is that of its largest nonzero
// component. two_sum is exact even among subnormal numbers, so no term may be too small.
template <std::size_t N> int sign_of_sum(const std::array<double, N>& terms) {
    std::array<double, N> expansion{};
    std::size_t size = 0;
    for (const double term : terms) {
        double carry = term;
        for (std::size_t i = 0; i < size; ++i) {
            const DoubleDouble s = two_sum(carry, expansion[i]);
            expansion[i] = s.lo;
            carry = s.hi;
        }
        expansion[size++] = carry;
    }
    for (std::size_t i = size; i-- > 0;)
        if (expansion[i] != 0.0)
            return expansion[i] > 0.0 ? 1 : -1;
    return 0;
}

} // namespace tavrin
