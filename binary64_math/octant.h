#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace tavrin {

// The operands of atan2 as 0 < n <= d, the smaller and the larger of |y| and |x| (given as the
// bits of finite nonzero magnitudes), both scaled by one power of two so that d lies in [1, 4)
// (or above 2^-51 when both are subnormal): exactly, or with an absolute error below 2^-1074
// in an n below 2^-1022. steep: |y| > |x|, the angle pi/2 - atan(n/d) before its quadrant.
struct Octant {
    double n;
    double d;
    bool steep;
};

inline Octant octant(std::uint64_t y_bits, std::uint64_t x_bits) {
    const bool steep = y_bits > x_bits;
    const std::uint64_t d_bits = steep ? y_bits : x_bits;
    const std::uint64_t exponent = d_bits >> 52;
    // 2^(1023 - exponent), or 2^-1022 for the largest binade.
    const double scale = std::bit_cast<double>((exponent < 2046 ? 2046 - exponent : 1) << 52);
    return {std::bit_cast<double>(steep ? x_bits : y_bits) * scale,
            std::bit_cast<double>(d_bits) * scale, steep};
}

// The bits of |a|.
inline std::uint64_t magnitude_bits(double a) {
    return std::bit_cast<std::uint64_t>(a) & 0x7fffffffffffffffULL;
}

inline constexpr std::uint64_t INFINITE_MAGNITUDE = 0x7ff0000000000000ULL;

// Whether either operand (as magnitude bits) is a zero, an infinity or a NaN.
inline bool is_special(std::uint64_t y_bits, std::uint64_t x_bits) {
    return y_bits == 0 || x_bits == 0 || y_bits >= INFINITE_MAGNITUDE ||
           x_bits >= INFINITE_MAGNITUDE;
}

// The octant of finite nonzero y and x; empty for a zero, an infinity or a NaN.
inline std::optional<Octant> finite_octant(double y, double x) {
    const std::uint64_t y_bits = magnitude_bits(y);
    const std::uint64_t x_bits = magnitude_bits(x);
    if (is_special(y_bits, x_bits))
        return std::nullopt;
    return octant(y_bits, x_bits);
}

} // namespace tavrin
