#pragma once

#include <bit>
#include <cstdint>

#include "binary64_math/logarithm_table.h"

namespace tavrin {

// x = 2^e * m with m in [sqrt(1/2), sqrt(2)) roughly: m in [1, 2) chosen by its top 7 fraction
// bits i, halved from the interval FIRST_HALVED_INTERVAL on. m is exact: a multiple of 2^-52, or
// of 2^-53 where halved.
struct ScaledSignificand {
    int e = 0;
    int i = 0;
    double m = 0.0;
};

// The bits that scaled_significand reads for a subnormal x, bits * 2^-1074: normalised in the
// integer bits (no subnormal arithmetic, which is slow on many processors), its leading bit
// moved to bit 52 (exponent field 1) and the shift taken from the exponent field, which wraps
// below 0 (two's complement): the integer arithmetic below reads the exponent all the same.
inline std::uint64_t subnormal_logarithm_bits(std::uint64_t bits) {
    const int shift = std::countl_zero(bits) - 11;
    return (bits << shift) - (static_cast<std::uint64_t>(shift) << 52);
}

// Those of any positive, finite x.
inline std::uint64_t logarithm_bits(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (bits < (1ULL << 52)) [[unlikely]]
        return subnormal_logarithm_bits(bits);
    return bits;
}

// From logarithm_bits(x).
inline ScaledSignificand scaled_significand(std::uint64_t bits) {
    const int i = static_cast<int>((bits >> 45) & (LOGARITHM_INTERVALS - 1));
    // The exponent of x relative to that of the first halved interval's start: its top 12 bits
    // are e, one more from the interval FIRST_HALVED_INTERVAL on (where m is halved), and taking
    // them away leaves m. Without a branch, which random arguments would mispredict.
    constexpr std::uint64_t halving_start =
        (1022ULL << 52) | (static_cast<std::uint64_t>(FIRST_HALVED_INTERVAL) << 45);
    const std::uint64_t relative = bits - halving_start;
    const std::uint64_t exponent_bits = relative & (0xfffULL << 52);
    const int e = static_cast<int>(static_cast<std::int64_t>(relative) >> 52);
    return {e, i, std::bit_cast<double>(bits - exponent_bits)};
}

// ln x = e ln2 - ln c + ln(1 + t), with m * c = 1 + t and c from the tabled interval i of m:
// |t| < 2^-7. t = t_hi + t_lo exactly: m is split into its top 33 bits and the other 20, and each
// part times c (of 20 bits) is exact, as is m_hi * c - 1 (it lies within [1/2, 2]). No product
// here may round, so no contraction of them into fused multiply-adds can change anything.
struct LogarithmSplit {
    int e = 0;
    int i = 0;
    double t_hi = 0.0;
    double t_lo = 0.0;
};

// For a positive, finite x, subnormals included.
inline LogarithmSplit split_for_logarithm(double x) {
    const ScaledSignificand scaled = scaled_significand(logarithm_bits(x));
    const double m_hi =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(scaled.m) & ~((1ULL << 20) - 1));
    const double m_lo = scaled.m - m_hi;
    const double c = LOGARITHM_REDUCTIONS[static_cast<std::size_t>(scaled.i)].c;
    return {scaled.e, scaled.i, m_hi * c - 1.0, m_lo * c};
}

} // namespace tavrin
