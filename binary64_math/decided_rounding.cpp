#include "binary64_math/decided_rounding.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace tavrin {

std::optional<double> nearest_if_decided(const Approximation& approximation) {
    const double hi = approximation.value.hi;
    const double magnitude = std::fabs(hi);
    if (!(magnitude >= 0x1p-960 && magnitude <= 0x1.fffffffffffffp+1023))
        return std::nullopt;
    // Half the distance from |hi| to the next binary64 toward zero, the nearer of its two
    // neighbours: any real number closer to hi than that rounds to hi.
    const double below = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) - 1);
    const double half_gap = (magnitude - below) / 2.0; // a power of two, exact
    // |v - hi| <= |lo| + relative_error * |hi + lo| <= |lo| + 2 * relative_error * |hi|; the
    // rounding error of this sum, a relative 2^-53, is covered by the margin of 2^-50 below.
    const double distance =
        std::fabs(approximation.value.lo) + 2.0 * approximation.relative_error * magnitude;
    if (distance < half_gap - half_gap * 0x1p-50)
        return hi;
    return std::nullopt;
}

} // namespace tavrin
