#include "binary64_math/logarithm_fixed_point.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "binary64_math/fixed_point.h"
#include "binary64_math/logarithm_reduction.h"

namespace tavrin {

namespace {

// 1/n for n = 0..20 as fixed-point fractions rounded down (within one unit; 1/0 and 1/1 held as
// 0, being no fractions): the coefficients of ln(1 + t).
constexpr std::array<Fixed, 21> RECIPROCALS = {{
    Fixed{},
    Fixed{},
    fraction(0x0000000000000000ULL, 0x0000000000000000ULL, 0x8000000000000000ULL),
    fraction(0x5555555555555555ULL, 0x5555555555555555ULL, 0x5555555555555555ULL),
    fraction(0x0000000000000000ULL, 0x0000000000000000ULL, 0x4000000000000000ULL),
    fraction(0x3333333333333333ULL, 0x3333333333333333ULL, 0x3333333333333333ULL),
    fraction(0xaaaaaaaaaaaaaaaaULL, 0xaaaaaaaaaaaaaaaaULL, 0x2aaaaaaaaaaaaaaaULL),
    fraction(0x9249249249249249ULL, 0x4924924924924924ULL, 0x2492492492492492ULL),
    fraction(0x0000000000000000ULL, 0x0000000000000000ULL, 0x2000000000000000ULL),
    fraction(0x71c71c71c71c71c7ULL, 0xc71c71c71c71c71cULL, 0x1c71c71c71c71c71ULL),
    fraction(0x9999999999999999ULL, 0x9999999999999999ULL, 0x1999999999999999ULL),
    fraction(0x45d1745d1745d174ULL, 0x745d1745d1745d17ULL, 0x1745d1745d1745d1ULL),
    fraction(0x5555555555555555ULL, 0x5555555555555555ULL, 0x1555555555555555ULL),
    fraction(0xb13b13b13b13b13bULL, 0x3b13b13b13b13b13ULL, 0x13b13b13b13b13b1ULL),
    fraction(0x4924924924924924ULL, 0x2492492492492492ULL, 0x1249249249249249ULL),
    fraction(0x1111111111111111ULL, 0x1111111111111111ULL, 0x1111111111111111ULL),
    fraction(0x0000000000000000ULL, 0x0000000000000000ULL, 0x1000000000000000ULL),
    fraction(0x0f0f0f0f0f0f0f0fULL, 0x0f0f0f0f0f0f0f0fULL, 0x0f0f0f0f0f0f0f0fULL),
    fraction(0x38e38e38e38e38e3ULL, 0xe38e38e38e38e38eULL, 0x0e38e38e38e38e38ULL),
    fraction(0x35e50d79435e50d7ULL, 0xe50d79435e50d794ULL, 0x0d79435e50d79435ULL),
    fraction(0xccccccccccccccccULL, 0xccccccccccccccccULL, 0x0cccccccccccccccULL),
}};

// ln2 and 1/ln2 - 1, rounded down to a unit.
constexpr Fixed LN2 = fraction(0x40f343267298b62dULL, 0xc9e3b39803f2f6afULL, 0xb17217f7d1cf79abULL);
constexpr Fixed INVERSE_LN2_LESS_ONE =
    fraction(0xd6aef551bad2b4b1ULL, 0x7d0ffda0d23a7d11ULL, 0x71547652b82fe177ULL);

struct FixedLogarithm {
    int e = 0;
    Fixed log_m;             // ln m, |ln m| < 0.35
    std::uint64_t error = 0; // of ln m, in units
};

// The series of ln(1 + t) up to its odd term of degree n and its even one of degree n + 1,
// n in 3, 5, ..., 19: the lowest n whose terms left out stay below 2^-165 (2^27 units), or 19.
struct SeriesLength {
    std::size_t n = 19;
    std::uint64_t truncation_units = 0; // of the terms left out
};

// For s = |t| < 2^-7 within 2^-50 above: the terms left out sum to less than 1.01 s^(n+2)/(n+2)
// (odd) and 1.01 s^(n+3)/(n+3) <= s times that (even), below 1.03 s^(n+2)/(n+2) in all: at most
// 2^-151.3 (2^40.7 units) for n = 19; the powers of s, a few products rounded, are taken 2^-40
// high.
SeriesLength series_length(double s) {
    const double square = s * s;
    double power = square * square * s; // s^(n+2)
    std::size_t n = 3;
    while (n < 19 && power > 0x1p-165) {
        n += 2;
        power *= square;
    }
    const double bound = power * (1.0 + 0x1p-40) * 0x1p192 * 1.03 / static_cast<double>(n + 2);
    return {n, static_cast<std::uint64_t>(bound) + 1};
}

FixedLogarithm fixed_logarithm(double x) {
    const LogarithmSplit split = split_for_logarithm(x);
    // t exactly (its parts' last bits lie above 2^-80), and s = |t| < 2^-7.
    const Fixed t = add(*fixed_of(split.t_hi), *fixed_of(split.t_lo));
    const bool negative = is_negative(t);
    const Fixed s = magnitude(t);
    const Fixed u = multiply(s, s);
    const SeriesLength length = series_length(std::fabs(split.t_hi + split.t_lo) * (1.0 + 0x1p-50));
    // ln(1 + s) = a - b and ln(1 - s) = -(a + b), with a = s + s^3/3 + ... + s^n/n and
    // b = s^2/2 + ... + s^(n+1)/(n+1), the terms left out bounded by series_length; the
    // products and coefficients, each at most a unit low, gather below 5 units in a and 4 in b,
    // as every factor is below 2^-14.
    Fixed odd = RECIPROCALS[length.n];
    for (std::size_t n = length.n - 2; n >= 3; n -= 2)
        odd = add(multiply(odd, u), RECIPROCALS[n]);
    const Fixed a = add(s, multiply(s, multiply(u, odd)));
    Fixed even = RECIPROCALS[length.n + 1];
    for (std::size_t n = length.n - 1; n >= 2; n -= 2)
        even = add(multiply(even, u), RECIPROCALS[n]);
    const Fixed b = multiply(u, even);
    const Fixed log_one_plus_t = negative ? negate(add(a, b)) : subtract(a, b);
    // ln m = -ln c + ln(1 + t): one unit more from the table.
    const Fixed& minus_log_c =
        LOGARITHM_REDUCTIONS[static_cast<std::size_t>(split.i)].minus_log_fixed;
    // In all, below truncation + 10 units; twice that and 16 for a margin.
    return {split.e, add(minus_log_c, log_one_plus_t), 2 * length.truncation_units + 16};
}

Fixed times_ln2(int e) {
    const Fixed product = multiply(LN2, static_cast<std::uint64_t>(e < 0 ? -e : e));
    return e < 0 ? negate(product) : product;
}

} // namespace

std::optional<double> fixed_point_log(double x) {
    const FixedLogarithm l = fixed_logarithm(x);
    // e * LN2 is at most |e| units low.
    const auto e_units = static_cast<std::uint64_t>(l.e < 0 ? -l.e : l.e);
    return nearest_if_decided(add(times_ln2(l.e), l.log_m), 0, l.error + e_units);
}

std::optional<double> fixed_point_log2(double x) {
    const FixedLogarithm l = fixed_logarithm(x);
    // log2 m = |ln m| (1 + (1/ln2 - 1)) with its sign: the error of ln m times 1.45, and 2 units;
    // e exact.
    const Fixed y = magnitude(l.log_m);
    const Fixed log2_magnitude = add(y, multiply(y, INVERSE_LN2_LESS_ONE));
    const Fixed log2_m = is_negative(l.log_m) ? negate(log2_magnitude) : log2_magnitude;
    return nearest_if_decided(add(fixed_of_integer(l.e), log2_m), 0, 2 * l.error + 2);
}

} // namespace tavrin
