#include "binary64_math/reduction.h"

#include <array>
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

// The words of 2/pi after one word of zeros (the integer part): word q holds the bits of weights
// 2^-(64q - 63) to 2^-(64q), so that the window of any exponent from -34 on starts inside it.
constexpr std::array<std::uint64_t, TWO_OVER_PI_BITS.size() + 1> PADDED_TWO_OVER_PI = [] {
    std::array<std::uint64_t, TWO_OVER_PI_BITS.size() + 1> words{};
    for (std::size_t i = 0; i < TWO_OVER_PI_BITS.size(); ++i)
        words[i + 1] = TWO_OVER_PI_BITS[i];
    return words;
}();

// The 64 bits of 2/pi that follow bit s of padded word q (0 <= s < 64), most significant first.
std::uint64_t two_over_pi_word(int q, int s) {
    const std::uint64_t first = PADDED_TWO_OVER_PI[static_cast<std::size_t>(q)];
    const std::uint64_t next = PADDED_TWO_OVER_PI[static_cast<std::size_t>(q + 1)];
    return (first << s) | ((next >> 1) >> (63 - s));
}

// 2^e for -1022 <= e <= 1023, exactly.
double normal_power_of_two(int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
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

std::optional<StepReduction> reduce_to_steps(double x) {
    // |x| = m * 2^e, m in [2^52, 2^53), e from -33 (|x| >= 2^19) to 971.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased < 1042 || biased == 0x7ff)
        return std::nullopt;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;

    // |x| * 2/pi modulo 4: the bits of 2/pi of weight 2^-i with i <= e - 2 give multiples of 4, and
    // the window of the 192 bits from i = e - 1 on, W = w2 w1 w0, gives |x| * W * 2^-(e + 190) =
    // m * W * 2^-190: modulo 4, the product P = m * W modulo 2^192, whose low 190 bits are the
    // fraction. The bits of 2/pi beyond the window add less than m * 2^e * 2^-(e + 190) < 2^-137.
    // In steps of pi/128 (64 to the quarter turn), bits 184 to 191 of P are k mod 256, the bits
    // below the fraction of a step, the rest within 2^-131.
    const int c = e + 62; // the window's first bit, counted in the padded words
    const int q = c >> 6;
    const int s = c & 63;
    const std::uint64_t w2 = two_over_pi_word(q, s);
    const std::uint64_t w1 = two_over_pi_word(q + 1, s);
    const std::uint64_t w0 = two_over_pi_word(q + 2, s);
    const WordProduct p0 = multiply_words(m, w0);
    const WordProduct p1 = multiply_words(m, w1);
    const std::uint64_t middle = p0.hi + p1.lo;
    const std::uint64_t top = p1.hi + m * w2 + (middle < p1.lo ? 1 : 0);

    // The fraction's top 128 bits F = f1 f0, read as a signed number (a fraction of 1/2 or more
    // is taken from the next step): g = F * 2^-128 in [-1/2, 1/2), the bits below it and beyond
    // the window left out, so the fraction is g plus less than 2^-128 + 2^-131.
    const std::uint64_t f1 = (top << 8) | (middle >> 56);
    const std::uint64_t f0 = (middle << 8) | (p0.lo >> 56);
    const std::uint64_t negative = f1 >> 63;
    const std::uint64_t k = (top >> 56) + negative;

    // |g| = A * 2^-128, A = a1 a0 (F, or -F when negative); below 2^-30 (a1 < 2^34) refused.
    const std::uint64_t mask = std::uint64_t{0} - negative;
    const std::uint64_t a0 = (f0 ^ mask) + negative;
    const std::uint64_t a1 = (f1 ^ mask) + (a0 < negative ? 1 : 0);
    if (a1 < (std::uint64_t{1} << 34))
        return std::nullopt;

    // A shifted left by z <= 29 so its top bit is set, N = n1 n0, |g| = N * 2^(-128 - z): its top
    // 53 bits and the next 53, exactly, the 22 bits below them (below 2^-105 of N) left out.
    const int z = std::countl_zero(a1);
    const std::uint64_t n1 = (a1 << z) | ((a0 >> 1) >> (63 - z));
    const std::uint64_t n0 = a0 << z;
    const double hi =
        static_cast<double>(static_cast<std::int64_t>(n1 >> 11)) * normal_power_of_two(-53 - z);
    const double lo =
        static_cast<double>(static_cast<std::int64_t>(((n1 & 0x7ff) << 42) | (n0 >> 22))) *
        normal_power_of_two(-106 - z);
    // With |g| >= 2^-30, the 2^-127.8 left out of g is below 2^-97.8 of it, and with the 2^-105
    // of the last bits, the fraction is within 2^-97.8 of its magnitude (hi + lo is exact).
    DoubleDouble fraction = fast_two_sum(hi, lo);
    const bool below = (bits >> 63) != 0;
    if ((negative != 0) != below)
        fraction = negate(fraction);
    // -|x| = (-k - g) * pi/128.
    const std::uint64_t step = below ? std::uint64_t{0} - k : k;
    return StepReduction{static_cast<int>(step & 255), fraction};
}

DoubleDouble double_double_of(const WideReal& value) {
    // The top 53 bits and the next 53 exactly, the rest (below 2^-105 relative) left out.
    const double hi =
        static_cast<double>(value.significand[2] >> 11) * power_of_two(value.exponent - 52);
    const double lo =
        static_cast<double>(bits_from(value.significand, 86) & ((std::uint64_t{1} << 53) - 1)) *
        power_of_two(value.exponent - 105);
    const DoubleDouble sum = fast_two_sum(hi, lo);
    return value.negative ? negate(sum) : sum;
}

} // namespace tavrin
