#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "binary64_math/double_double.h"
#include "binary64_math/power_constants.h"
#include "binary64_math/power_logarithm_table.h"

// The reduction of x that the steps of the correctly rounded power share, from the table held as
// literals (nothing here touches MPFR); inline, for it is the power's common path.
namespace tavrin {

// x = 2^e * (1 + t) / c, c from interval i of the table, t = t.hi + t.lo exactly, |t| <= 2^-8
// and |t| < 2^-8.9 where c != 1; for a positive finite x, subnormals included.
struct PowerLogReduction {
    int e = 0;
    const PowerLogInterval* interval = nullptr;
    DoubleDouble t;
};

[[gnu::always_inline]] inline PowerLogReduction reduce_for_power_log(double x) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    int e = 0;
    if (bits < 0x0010000000000000ULL) { // subnormal: scaled into the normal range, exactly
        bits = std::bit_cast<std::uint64_t>(x * 0x1p52);
        e = -52;
    }
    const auto i = static_cast<std::size_t>((bits >> 44) & (POWER_LOG_INTERVALS - 1));
    // The exponent of x relative to that of the first halved interval's start: its top 12 bits
    // are e, one more from the interval POWER_LOG_FIRST_HALVED on (where m is halved), and taking
    // them away leaves m. Without a branch, which random arguments would mispredict.
    constexpr std::uint64_t halving_start =
        (1022ULL << 52) | (static_cast<std::uint64_t>(POWER_LOG_FIRST_HALVED) << 44);
    const std::uint64_t relative = bits - halving_start;
    e += static_cast<int>(static_cast<std::int64_t>(relative) >> 52);
    const std::uint64_t m_bits = bits - (relative & (0xfffULL << 52));
    const PowerLogInterval& interval = POWER_LOG_TABLE[i];
    // m = m_hi + m_lo, m_hi of 21 significant bits, m_lo of at most 32: with c of 12 bits both
    // products are exact, and m_hi * c - 1 (a multiple of 2^-33 below 2^-7) too, whatever the
    // compiler fuses. t = t.hi + t.lo exactly: the first part is 0 or at least 2^-33, the second
    // a multiple of 2^-65 below 2^-20, so either the first has the larger exponent or their sum
    // (a multiple of 2^-65 below 2^-19) is exact.
    const double m = std::bit_cast<double>(m_bits);
    const double m_hi = std::bit_cast<double>(m_bits & ~0xffffffffULL);
    const double m_lo = m - m_hi;
    return {e, &interval, fast_two_sum(m_hi * interval.c - 1.0, m_lo * interval.c)};
}

} // namespace tavrin
