#include "binary64_math/precise_sine_cosine.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace tavrin {

namespace {

// Numbers in [0, 4) in fixed point, 190 bits after the binary point.
using Fixed = WideInteger<3>;
constexpr int FRACTION_BITS = 190;
constexpr Fixed ONE = {0, 0, std::uint64_t{1} << (FRACTION_BITS - 128)};

// a * b less at most 9 * 2^-190: the partial products of the two lowest words (below 2^193 of
// the product's 2^-380) are left out, and the rest is rounded down.
Fixed multiply_fixed(const Fixed& a, const Fixed& b) {
    // The columns of the product's words 2 to 5, each with the carries of the one below.
    std::uint64_t carry = 0;
    const auto column = [&carry](std::initializer_list<std::uint64_t> terms) {
        std::uint64_t sum = carry;
        std::uint64_t next = 0;
        for (const std::uint64_t term : terms) {
            sum += term;
            next += sum < term ? 1 : 0;
        }
        carry = next;
        return sum;
    };
    // The high-order terms of the series are below 2^-62 and have no top word: half the work.
    const bool top = b[2] != 0;
    const WordProduct p02 = top ? multiply_words(a[0], b[2]) : WordProduct{};
    const WordProduct p11 = multiply_words(a[1], b[1]);
    const WordProduct p20 = multiply_words(a[2], b[0]);
    const WordProduct p12 = top ? multiply_words(a[1], b[2]) : WordProduct{};
    const WordProduct p21 = multiply_words(a[2], b[1]);
    const WordProduct p22 = top ? multiply_words(a[2], b[2]) : WordProduct{};
    const WideInteger<4> high = {column({p02.lo, p11.lo, p20.lo}),
                                 column({p02.hi, p11.hi, p20.hi, p12.lo, p21.lo}),
                                 column({p12.hi, p21.hi, p22.lo}), column({p22.hi})};
    return wide_bits_from<3>(high, FRACTION_BITS - 128);
}

// 1/n! for n = 0 to 45, each rounded down from the one before: within 2 * 2^-190.
constexpr int TERMS = 46;
constexpr std::array<Fixed, TERMS> INVERSE_FACTORIALS = [] {
    std::array<Fixed, TERMS> table{};
    table[0] = ONE;
    for (int n = 1; n < TERMS; ++n)
        table[static_cast<std::size_t>(n)] =
            divide_by_small(table[static_cast<std::size_t>(n - 1)], static_cast<std::uint32_t>(n));
    return table;
}();

// sum_{n=0..22} (-z)^n / (2n + offset)! for 0 <= z <= (pi/4)^2 < 0.62 and offset 1 (sin r / r,
// z = r^2) or 0 (cos r), by Horner's rule: every partial sum of an alternating series of
// decreasing terms lies between 0 and its first term, so nothing wraps. The first term left out
// is below 0.62^23 / 46! < 2^-207; each step adds at most 11 * 2^-190 (the coefficient's 2, the
// product's 9) and damps what came before by z: 11 * 2^-190 / (1 - 0.62) < 2^-185 in all.
Fixed alternating_series(const Fixed& z, int offset) {
    Fixed sum = INVERSE_FACTORIALS[static_cast<std::size_t>(44 + offset)];
    for (int n = 21; n >= 0; --n)
        sum = subtract(INVERSE_FACTORIALS[static_cast<std::size_t>(2 * n + offset)],
                       multiply_fixed(z, sum));
    return sum;
}

// 2^e for a normal result (every sine and cosine of a binary64 at least 2^-27 is above 2^-90).
double power_of_two(int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

} // namespace

std::optional<WideReal> precise_trigonometric(double x, Trigonometric function) {
    const std::optional<WideReduction> reduction = reduce_exactly(x);
    if (!reduction)
        return std::nullopt;
    const WideReal& r = reduction->remainder; // within 2^-185 relative
    const int quadrant = reduction->quadrant;
    // sin x = sin r, cos r, -sin r, -cos r and cos x = cos r, -sin r, -cos r, sin r in the
    // quadrants 0 to 3.
    const bool odd = (quadrant & 1) != 0;
    const bool of_sine = (function == Trigonometric::sine) != odd;
    bool negative =
        function == Trigonometric::sine ? quadrant >= 2 : (quadrant == 1 || quadrant == 2);

    // z = r^2 in fixed point: r^2 = S^2 * 2^(2 exponent - 382), S^2 rounded down to 2^-190; its
    // error moves either series by at most half as much, a negligible 2^-191.
    const Fixed z = wide_bits_from<3>(multiply(r.significand, r.significand), 192 - 2 * r.exponent);

    WideReal result;
    if (of_sine) {
        // sin r = r * P(r^2), P in [0.89, 1] to 2^-185 absolute, so 2^-184.8 relative; with r's
        // 2^-185 and the product's top 192 bits (2^-191): below 2^-183.8.
        const Fixed series = alternating_series(z, 1);
        const WideInteger<6> product = multiply(r.significand, series);
        const int top = highest_bit(product);
        result = {r.negative, wide_bits_from<3>(product, top - 191), r.exponent + top - 381};
        negative = negative != r.negative;
    } else {
        // cos r in [0.7, 1] to 2^-185 absolute, 2^-184.5 relative, and r's error moves it by less.
        const Fixed series = alternating_series(z, 0);
        const int top = highest_bit(series);
        result = {false, wide_bits_from<3>(series, top - 191), top - FRACTION_BITS};
    }
    result.negative = negative;
    return result;
}

std::optional<double> precise_nearest(double x, Trigonometric function) {
    const std::optional<WideReal> value = precise_trigonometric(x, function);
    if (!value)
        return std::nullopt;
    return nearest_within_precise_bound(*value);
}

std::optional<double> nearest_within_precise_bound(const WideReal& value) {
    // The significand S in [2^191, 2^192) is within 2^192 * 2^-180 = 2^12 of the exact one: the
    // rounding to its top 53 bits is decided unless the 139 bits below lie within 2^12 of half.
    const WideInteger<3>& s = value.significand;
    const WideInteger<3> below = {s[0], s[1], s[2] & ((std::uint64_t{1} << 11) - 1)};
    constexpr std::uint64_t margin = std::uint64_t{1} << 12;
    const WideInteger<3> low_edge = {~std::uint64_t{0} - margin + 1, ~std::uint64_t{0},
                                     (std::uint64_t{1} << 10) - 1}; // 2^138 - 2^12
    bool under = false;
    const WideInteger<3> offset = subtract(below, low_edge, &under);
    if (!under && offset[2] == 0 && offset[1] == 0 && offset[0] <= 2 * margin)
        return std::nullopt;
    const bool round_up = (s[2] & (std::uint64_t{1} << 10)) != 0;
    const std::uint64_t kept = (s[2] >> 11) + (round_up ? 1 : 0); // at most 2^53, exact
    const double magnitude = static_cast<double>(kept) * power_of_two(value.exponent - 52);
    return value.negative ? -magnitude : magnitude;
}

} // namespace tavrin
