/*
 * Carries binary64 values into 256-bit fixed point, computes there on whole limbs, and returns to
 * binary64 only when an error bound leaves a single answer. Values enter through fixed_of exactly
 * or not at all, and leave through nearest_if_decided, which rounds both ends of the error
 * interval and compares them. The arithmetic between reports no overflow, so callers must keep
 * operands in range. No state is shared between calls.
 */
#include "binary64_math/fixed_point.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#include "binary64_math/wide_integer.h"

namespace tavrin {

namespace {

using Limbs = WideInteger<4>;

constexpr int FRACTION_BITS = 192;

bool bit(const Limbs& a, int position) {
    return (a[static_cast<std::size_t>(position / 64)] >> (position % 64)) & 1U;
}

// Whether any bit below the position is set.
bool any_below(const Limbs& a, int position) {
    const int limb = position / 64;
    for (int i = 0; i < limb; ++i)
        if (a[static_cast<std::size_t>(i)] != 0)
            return true;
    const int within = position % 64;
    // A multiple of 64 has no partial limb to look at, and shifting by 64 would be undefined.
    return within != 0 && (a[static_cast<std::size_t>(limb)] << (64 - within)) != 0;
}

// The integer nearest to a / 2^position (ties to even), for position >= 1 and a result < 2^63.
std::uint64_t nearest_multiple(const Limbs& a, int position) {
    const std::uint64_t n = bits_from(a, position);
    const bool half = bit(a, position - 1);
    const bool beyond = any_below(a, position - 1);
    // A tie goes up only from an odd n: with position 2, a = 10 (2.5) stays at 2 and a = 14 (3.5)
    // becomes 4.
    return n + ((half && (beyond || (n & 1U))) ? 1U : 0U);
}

} // namespace

std::optional<Fixed> fixed_of(double x) {
    if (x == 0.0)
        return Fixed{};
    if (!std::isfinite(x))
        return std::nullopt;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(x));
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t significand = bits & ((1ULL << 52) - 1);
    int exponent = biased - 1075; // |x| = significand * 2^exponent
    if (biased == 0)
        exponent = -1074;
    else
        significand |= 1ULL << 52;
    int shift = exponent + FRACTION_BITS; // the position of the significand's lowest bit
    if (shift < 0) {
        // Bits below 2^-192 must be zero for x to be exact. A nonzero significand below 2^53
        // cannot have 53 trailing zeros, so larger shifts fail at once. Subnormals end here too,
        // their shift being -882.
        if (-shift > 52 || (significand & ((1ULL << -shift) - 1)) != 0)
            return std::nullopt;
        significand >>= -shift;
        shift = 0;
    }
    // At the largest shift, 202, the significand's top bit lands on bit 254, leaving the sign bit
    // clear.
    if (shift > 255 - 53)
        return std::nullopt;
    Fixed value;
    const int limb = shift / 64;
    const int within = shift % 64;
    value.limbs[static_cast<std::size_t>(limb)] = significand << within;
    // The significand may straddle two limbs: 1.0 has shift 140, so limb 2 receives 2^52 << 12,
    // which wraps to 0, and limb 3 receives 2^52 >> 52 = 1.
    if (within != 0 && limb < 3)
        value.limbs[static_cast<std::size_t>(limb + 1)] = significand >> (64 - within);
    return x < 0.0 ? negate(value) : value;
}

Fixed fixed_of_integer(std::int64_t n) {
    const Fixed value{{0, 0, 0, static_cast<std::uint64_t>(n < 0 ? -n : n)}};
    return n < 0 ? negate(value) : value;
}

bool is_negative(const Fixed& a) {
    return (a.limbs[3] >> 63) != 0;
}

Fixed add(const Fixed& a, const Fixed& b) {
    return Fixed{add(a.limbs, b.limbs)};
}

Fixed negate(const Fixed& a) {
    return Fixed{subtract(Limbs{}, a.limbs)};
}

Fixed subtract(const Fixed& a, const Fixed& b) {
    return Fixed{subtract(a.limbs, b.limbs)};
}

Fixed magnitude(const Fixed& a) {
    return is_negative(a) ? negate(a) : a;
}

bool less(const Fixed& a, const Fixed& b) {
    // Right only while a - b fits in 255 bits and a sign, as it does for operands of equal sign.
    return is_negative(subtract(a, b));
}

// Limb 3 of either operand is ignored, so a negative factor must be made positive first, as
// nonnegative r is in fixed_point_exp.
Fixed multiply(const Fixed& a, const Fixed& b) {
    // The six-limb product of the fractions; its top three limbs are the result.
    const WideInteger<6> product = multiply(WideInteger<3>{a.limbs[0], a.limbs[1], a.limbs[2]},
                                            WideInteger<3>{b.limbs[0], b.limbs[1], b.limbs[2]});
    return Fixed{{product[3], product[4], product[5], 0}};
}

Fixed multiply(const Fixed& a, std::uint64_t n) {
    const WideInteger<5> product = multiply(a.limbs, WideInteger<1>{n});
    // For a < 1 and n < 2^63 the product stays below 2^255 units, so the dropped fifth limb is
    // zero.
    return Fixed{{product[0], product[1], product[2], product[3]}};
}

std::optional<double> nearest_if_decided(const Fixed& v, int exponent, std::uint64_t error) {
    const bool negative = is_negative(v);
    const Fixed m = magnitude(v);
    const Fixed e{{error, 0, 0, 0}};
    // The interval must neither reach below zero nor run into the sign bit.
    if (less(m, e) || is_negative(add(m, e)))
        return std::nullopt;
    const Limbs low = subtract(m, e).limbs;
    const Limbs high = add(m, e).limbs;
    // Both ends must lie in one binade, which fixes the position of the last bit kept: 53 bits,
    // or fewer where the result is subnormal (its last bit 2^-1074).
    const int top = highest_bit(high);
    if (top < 0 || highest_bit(low) != top)
        return std::nullopt;
    const int unit_exponent = exponent - FRACTION_BITS; // of bit 0
    // With exponent -1060 and top 192, the subnormal limit gives position 178 instead of 140,
    // keeping 15 bits.
    const int position = std::max(top - 52, -1074 - unit_exponent);
    if (position < 1)
        return std::nullopt;
    if (position > top + 1) // below half the last bit: zero
        return negative ? -0.0 : 0.0;
    const std::uint64_t n = nearest_multiple(low, position);
    // Rounding is monotonic, so equal ends settle every value between them.
    if (nearest_multiple(high, position) != n)
        return std::nullopt;
    // n is at most 2^53 and its unit at least 2^-1074, so neither the conversion nor the scaling
    // rounds a second time.
    const double result = std::ldexp(static_cast<double>(n), position + unit_exponent);
    return negative ? -result : result;
}

} // namespace tavrin
