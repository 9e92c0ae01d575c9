#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tavrin {

// Unsigned integers of a few 64-bit words, least significant word first, with the handful of
// exact operations the trigonometric reduction and its precise step, and the fixed-point numbers
// of fixed_point.h, need. Plain integer arithmetic: the same bits on every compiler and platform.
template <std::size_t N> using WideInteger = std::array<std::uint64_t, N>;

// a * b exactly, as its high and low words.
struct WordProduct {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// a * b exactly from four products of 32-bit halves, for compilers without a 128-bit integer.
constexpr WordProduct portable_multiply_words(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a_lo = a & 0xffffffffU, a_hi = a >> 32;
    const std::uint64_t b_lo = b & 0xffffffffU, b_hi = b >> 32;
    const std::uint64_t low = a_lo * b_lo;
    const std::uint64_t middle_1 = a_hi * b_lo;
    const std::uint64_t middle_2 = a_lo * b_hi;
    const std::uint64_t middle = (low >> 32) + (middle_1 & 0xffffffffU) + (middle_2 & 0xffffffffU);
    return {a_hi * b_hi + (middle_1 >> 32) + (middle_2 >> 32) + (middle >> 32),
            (middle << 32) | (low & 0xffffffffU)};
}

constexpr WordProduct multiply_words(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Unsigned128 = unsigned __int128;
    const Unsigned128 p = static_cast<Unsigned128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return portable_multiply_words(a, b);
#endif
}

// a * b exactly.
template <std::size_t M, std::size_t N>
constexpr WideInteger<M + N> multiply(const WideInteger<M>& a, const WideInteger<N>& b) {
    WideInteger<M + N> product{};
    for (std::size_t i = 0; i < M; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < N; ++j) {
            const WordProduct p = multiply_words(a[i], b[j]);
            std::uint64_t sum = product[i + j] + p.lo;
            std::uint64_t high = p.hi + (sum < p.lo);
            sum += carry;
            high += (sum < carry);
            product[i + j] = sum;
            carry = high;
        }
        product[i + N] = carry;
    }
    return product;
}

// a + b modulo 2^(64 N).
template <std::size_t N>
constexpr WideInteger<N> add(const WideInteger<N>& a, const WideInteger<N>& b) {
    WideInteger<N> sum{};
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint64_t s = a[i] + b[i];
        const std::uint64_t next_carry = (s < a[i]) | (s + carry < s);
        sum[i] = s + carry;
        carry = next_carry;
    }
    return sum;
}

// a - b modulo 2^(64 N); the borrow out is set when b > a.
template <std::size_t N>
constexpr WideInteger<N> subtract(const WideInteger<N>& a, const WideInteger<N>& b,
                                  bool* borrow_out = nullptr) {
    WideInteger<N> difference{};
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint64_t d = a[i] - b[i];
        const std::uint64_t next_borrow = (a[i] < b[i]) | (d < borrow);
        difference[i] = d - borrow;
        borrow = next_borrow;
    }
    if (borrow_out)
        *borrow_out = borrow != 0;
    return difference;
}

// The 64 bits of a from bit `low` up (bits outside a read as 0; low may be negative).
template <std::size_t N> constexpr std::uint64_t bits_from(const WideInteger<N>& a, int low) {
    const auto word = [&a](int i) {
        return i >= 0 && i < static_cast<int>(N) ? a[static_cast<std::size_t>(i)] : 0;
    };
    const int index = low >= 0 ? low / 64 : -((-low + 63) / 64);
    const int shift = low - 64 * index;
    if (shift == 0)
        return word(index);
    return (word(index) >> shift) | (word(index + 1) << (64 - shift));
}

// The bits of a from bit `low` up, as an integer of M words.
template <std::size_t M, std::size_t N>
constexpr WideInteger<M> wide_bits_from(const WideInteger<N>& a, int low) {
    WideInteger<M> result{};
    for (std::size_t i = 0; i < M; ++i)
        result[i] = bits_from(a, low + 64 * static_cast<int>(i));
    return result;
}

// The index of the highest set bit of a, or -1 when a is 0.
template <std::size_t N> constexpr int highest_bit(const WideInteger<N>& a) {
    for (std::size_t i = N; i-- > 0;)
        if (a[i] != 0)
            return 64 * static_cast<int>(i) + 63 - std::countl_zero(a[i]);
    return -1;
}

// a / d rounded down, for 0 < d < 2^32, by 32-bit halves.
template <std::size_t N>
constexpr WideInteger<N> divide_by_small(const WideInteger<N>& a, std::uint32_t d) {
    WideInteger<N> quotient{};
    std::uint64_t remainder = 0;
    for (std::size_t i = N; i-- > 0;) {
        const std::uint64_t high = (remainder << 32) | (a[i] >> 32);
        const std::uint64_t q_high = high / d;
        remainder = high % d;
        const std::uint64_t low = (remainder << 32) | (a[i] & 0xffffffffU);
        const std::uint64_t q_low = low / d;
        remainder = low % d;
        quotient[i] = (q_high << 32) | q_low;
    }
    return quotient;
}

} // namespace tavrin
