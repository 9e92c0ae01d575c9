#include "binary64_math/reduction.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/two_over_pi.h"

namespace tavrin {

namespace {

constexpr int WINDOW = 6; // words of 2/pi multiplied by the significand

// The leading 192 bits of a from its highest set bit `top`.
template <std::size_t N> WideInteger<3> leading_bits(const WideInteger<N>& a, int top) {
    return wide_bits_from<3>(a, top - 191);
}

// 2^e, exactly.
double power_of_two(int e) {
    if (e < -1022)
        return std::ldexp(1.0, e);
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

} // namespace

std::optional<WideReduction> reduce_exactly(double x) {
    // |x| = m * 2^e, m an integer below 2^53.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    WideReduction reduction;
    if (std::fabs(x) < 0.75) {
        const int top = 63 - std::countl_zero(m);
        reduction.remainder = {negative, {0, 0, m << (63 - top)}, e + top};
        return reduction;
    }

    // |x| * 2/pi modulo 4: the bits of 2/pi of weight 2^-i for i <= 64w, with e - i >= 2, give
    // multiples of 4 and are left out; the window of WINDOW words from word w gives the product
    // P = m * N, whose value is P * 2^-p; the bits of 2/pi beyond the window add less than
    // 2^(53 + e) * 2^-(64 (w + WINDOW)) = 2^(53 - p) <= 2^-266 (p >= 319 below).
    const int w = e >= 2 ? (e - 2) / 64 : 0; // e >= -53 here, so p <= 437
    WideInteger<WINDOW> window{};
    for (int i = 0; i < WINDOW; ++i)
        window[static_cast<std::size_t>(WINDOW - 1 - i)] =
            TWO_OVER_PI_BITS[static_cast<std::size_t>(w + i)];
    const WideInteger<WINDOW + 1> product = multiply(WideInteger<1>{m}, window);
    const int p = 64 * (w + WINDOW) - e;

    // The quarter turns are the two bits above the binary point; the fraction is taken to the
    // nearest integer, so that |f| <= 1/2.
    int quadrant = static_cast<int>(bits_from(product, p) & 3);
    WideInteger<WINDOW + 1> fraction = product;
    const auto clear_above_point = [p](WideInteger<WINDOW + 1>& a) {
        for (int i = 0; i < WINDOW + 1; ++i) {
            const int low = 64 * i;
            std::uint64_t& word = a[static_cast<std::size_t>(i)];
            if (low >= p)
                word = 0;
            else if (p - low < 64)
                word &= (std::uint64_t{1} << (p - low)) - 1;
        }
    };
    clear_above_point(fraction);
    const bool upper_half = ((bits_from(fraction, p - 1) & 1) != 0);
    if (upper_half) {
        fraction = subtract(WideInteger<WINDOW + 1>{}, fraction);
        clear_above_point(fraction);
        quadrant = (quadrant + 1) & 3;
    }
    const int top = highest_bit(fraction);
    if (top < p - 80)
        return std::nullopt;

    // |f| = S * 2^(top - 191 - p) (the bits below the 192 kept: a relative 2^-191), and
    // |r| = |f| * pi/2 with pi/2 = PI_OVER_2_FIXED * 2^-190 (a relative 2^-190.6), the product's
    // top 192 bits kept (2^-191): with the window's 2^-266 / 2^-80, below 2^-185 in all.
    const WideInteger<3> f = leading_bits(fraction, top);
    const WideInteger<6> scaled = multiply(f, PI_OVER_2_FIXED);
    const int scaled_top = highest_bit(scaled); // 381 or 382
    reduction.remainder = {negative != upper_half, leading_bits(scaled, scaled_top),
                           scaled_top + top - 381 - p};
    reduction.quadrant = negative ? (4 - quadrant) & 3 : quadrant;
    return reduction;
}

DoubleDouble double_double_of(const WideReal& value) {
    // The top 53 bits and the next 53 exactly, the rest (below 2^-106 relative) left out.
    const double hi =
        static_cast<double>(value.significand[2] >> 11) * power_of_two(value.exponent - 52);
    const double lo =
        static_cast<double>(bits_from(value.significand, 86) & ((std::uint64_t{1} << 53) - 1)) *
        power_of_two(value.exponent - 105);
    const DoubleDouble sum = fast_two_sum(hi, lo);
    return value.negative ? negate(sum) : sum;
}

} // namespace tavrin
