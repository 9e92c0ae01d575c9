#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/exponential.h"
#include "binary64_math/undecided_result.h"

namespace tavrin {

namespace scaled_rounding {

// 2^n for -1022 <= n <= 1023.
inline double power_of_two(int n) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// RN(v * 2^exponent) below 2^-1021, where the binary64 numbers are the integers times 2^-1074;
// NaN where undecided.
double nearest_subnormal_or_nan(const ScaledApproximation& scaled);

} // namespace scaled_rounding

// RN(v * 2^exponent) for the exact v of a scaled approximation whose value lies in [0.5, 2),
// rounded once to binary64 with its subnormals, or to infinity past the largest finite value;
// for any exponent in [-1126, 1100]. NaN when the error bound leaves a rounding boundary (of the
// 53-bit grid, or of the subnormal grid 2^-1074 below 2^-1022) within reach: a plain binary64
// stays in a register.
inline double nearest_scaled_or_nan(const ScaledApproximation& scaled) {
    using scaled_rounding::power_of_two;
    const DoubleDouble& value = scaled.approximation.value;
    const int exponent = scaled.exponent;
    if (!(value.hi >= 0.5 && value.hi < 2.0))
        return UNDECIDED;
    if (exponent < -1021)
        return scaled_rounding::nearest_subnormal_or_nan(scaled);
    // v * 2^exponent >= 2^-1022: normal, so rounding v to 53 bits and scaling is exact (or
    // overflows to infinity, as the exact result then does). Any real number closer to hi than
    // half the smaller of its two gaps (2^-53 in (1, 2), 2^-54 in [0.5, 1]) rounds to hi; |v - hi|
    // <= |lo| + relative_error * |hi + lo|, and the rounding of that sum is covered by the
    // margin.
    const double half_gap = value.hi > 1.0 ? 0x1p-53 : 0x1p-54;
    const double distance =
        std::fabs(value.lo) + scaled.approximation.relative_error * (value.hi * (1.0 + 0x1p-50));
    if (!(distance < half_gap * (1.0 - 0x1p-50)))
        return UNDECIDED;
    if (exponent > 1023)
        return value.hi * power_of_two(exponent - 1) * 2.0;
    return value.hi * power_of_two(exponent);
}

} // namespace tavrin
