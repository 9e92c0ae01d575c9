#include "binary64_math/modulus.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary64_math/root_of_squares.h"

namespace tavrin {

namespace {

constexpr std::uint64_t MAGNITUDE = 0x7fffffffffffffffULL;
constexpr std::uint64_t INFINITE = 0x7ff0000000000000ULL;
// RN(sqrt(a^2 + b^2)) for a >= b > 0 in the scale of nearest_root: the binary64 root of the
// rounded sum lies within 1.5 ulp of the root (and were it not,
// nearest_root would still find the nearest).
template <typename Product> INLINED_INTO_CALLER double scaled_nearest(double a, double b) {
    return nearest_root<Product>(a, b, std::sqrt(a * a + b * b), false);
}

// RN(sqrt(a^2 + b^2)) for subnormal a >= b > 0, exactly: with A = a 2^1074 and B = b 2^1074
// (the integers that are their bits, below 2^52) the result is RN_integer(sqrt(A^2 + B^2))
// 2^-1074, an integer below 2^52.5 whose bits are the result, rounded once.
double subnormal_nearest(std::uint64_t a_bits, std::uint64_t b_bits) {
    const double a = static_cast<double>(a_bits);
    const double b = static_cast<double>(b_bits);
    const double candidate = std::rint(std::sqrt(a * a + b * b));
    return std::bit_cast<double>(
        static_cast<std::uint64_t>(nearest_root<DekkerProduct>(a, b, candidate, true)));
}

template <typename Product> INLINED_INTO_CALLER double hypot_by(double x, double y) {
    const std::uint64_t x_bits = std::bit_cast<std::uint64_t>(x) & MAGNITUDE;
    const std::uint64_t y_bits = std::bit_cast<std::uint64_t>(y) & MAGNITUDE;
    // Ordered as magnitudes (the bits of nonnegative binary64 numbers order as they do).
    const std::uint64_t a_bits = std::max(x_bits, y_bits);
    const std::uint64_t b_bits = std::min(x_bits, y_bits);
    if (a_bits >= INFINITE) {
        if (x_bits == INFINITE || y_bits == INFINITE)
            return std::numeric_limits<double>::infinity();
        return x + y;
    }
    const double a = std::bit_cast<double>(a_bits);
    const double b = std::bit_cast<double>(b_bits);
    if (b_bits == 0)
        return a;
    const int a_exponent = static_cast<int>(a_bits >> 52);
    const int b_exponent = static_cast<int>(b_bits >> 52);
    // b < 2^-28 a: sqrt(a^2 + b^2) lies above a by less than a 2^-57, below the midpoint.
    if (a_exponent - b_exponent > 28)
        return a;
    if (a_exponent == 0)
        return subnormal_nearest(a_bits, b_bits);
    // Scaled by a power of two (exactly) into the range of nearest_root when far from 1, then
    // scaled back: exact for a result from 2^-1022 on (the result is at least a), and rounding
    // to infinity exactly when the result overflows.
    if (a_exponent > 1023 + 500)
        return scaled_nearest<Product>(a * 0x1p-600, b * 0x1p-600) * 0x1p600;
    if (a_exponent < 1023 - 450)
        return scaled_nearest<Product>(a * 0x1p600, b * 0x1p600) * 0x1p-600;
    return scaled_nearest<Product>(a, b);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET double fused_hypot(double x, double y) {
    return hypot_by<FusedProduct>(x, y);
}
#endif

} // namespace

double nearest_hypot(double x, double y) {
    return THIS_PROCESSORS_WAY((hypot_by<DekkerProduct>), fused_hypot, x, y);
}

} // namespace tavrin
