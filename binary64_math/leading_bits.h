#pragma once

#include <bit>
#include <cstdint>

namespace tavrin {

// x cut to its leading bits (of 53) by masking the others away: the head of an exact split, x =
// head + (x - head) with both parts short enough for exact products, and no operation that a
// compiler could contract.
inline double leading_bits(double x, int bits) {
    const std::uint64_t mask = ~((1ULL << (53 - bits)) - 1);
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & mask);
}

} // namespace tavrin
