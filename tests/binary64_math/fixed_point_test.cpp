#include "binary64_math/fixed_point.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "binary64_math/wide_integer.h"

namespace tavrin {
namespace {

// Words where carries and the 32-bit halves of the portable product meet their limits, and a few
// random ones.
std::vector<std::uint64_t> edge_words() {
    std::vector<std::uint64_t> words = {0,
                                        1,
                                        2,
                                        0xffffffffULL,
                                        0x100000000ULL,
                                        0x1ffffffffULL,
                                        0x7fffffffffffffffULL,
                                        0x8000000000000000ULL,
                                        0xfffffffeffffffffULL,
                                        0xffffffff00000000ULL,
                                        0xffffffffffffffffULL};
    std::mt19937_64 engine(2203);
    for (int i = 0; i < 12; ++i)
        words.push_back(engine());
    return words;
}

// The 64-bit words of an integer below 2^(64 N) (mpz_export writes none for 0).
template <std::size_t N> WideInteger<N> words_of(const mpz_t n) {
    WideInteger<N> words{};
    std::size_t count = 0;
    mpz_export(words.data(), &count, -1, sizeof(std::uint64_t), 0, 0, n);
    return words;
}

template <std::size_t N> void set_from_words(mpz_t n, const WideInteger<N>& words) {
    mpz_import(n, N, -1, sizeof(std::uint64_t), 0, 0, words.data());
}

TEST(WideInteger, PortableWordProductAgreesWithTheNativeOne) {
    const std::vector<std::uint64_t> words = edge_words();
    for (const std::uint64_t a : words)
        for (const std::uint64_t b : words) {
            const WordProduct native = multiply_words(a, b);
            const WordProduct portable = portable_multiply_words(a, b);
            EXPECT_EQ(portable.hi, native.hi) << a << " * " << b;
            EXPECT_EQ(portable.lo, native.lo) << a << " * " << b;
        }
#if defined(__SIZEOF_INT128__)
    __extension__ using Unsigned128 = unsigned __int128;
    const WordProduct largest = portable_multiply_words(~0ULL, ~0ULL);
    const Unsigned128 exact = static_cast<Unsigned128>(~0ULL) * ~0ULL;
    EXPECT_EQ(largest.hi, static_cast<std::uint64_t>(exact >> 64));
    EXPECT_EQ(largest.lo, static_cast<std::uint64_t>(exact));
#endif
}

// Every operation of Fixed against GMP modulo 2^256, on limbs of the edge words (carries running
// through every limb, the sign limb's top bit, the fraction's limits).
TEST(FixedPoint, ArithmeticAgreesWithExactIntegers) {
    const std::vector<std::uint64_t> words = edge_words();
    std::mt19937_64 engine(2207);
    const auto pick = [&] { return words[engine() % words.size()]; };
    mpz_t x, y, expected, modulus;
    mpz_inits(x, y, expected, modulus, nullptr);
    mpz_ui_pow_ui(modulus, 2, 256);
    const auto as_limbs = [&](mpz_t n) {
        mpz_mod(n, n, modulus);
        return words_of<4>(n);
    };
    for (int i = 0; i < 4000; ++i) {
        const Fixed a{{pick(), pick(), pick(), pick()}};
        const Fixed b{{pick(), pick(), pick(), pick()}};
        set_from_words(x, a.limbs);
        set_from_words(y, b.limbs);

        mpz_add(expected, x, y);
        EXPECT_EQ(add(a, b).limbs, as_limbs(expected));
        mpz_sub(expected, x, y);
        EXPECT_EQ(subtract(a, b).limbs, as_limbs(expected));
        mpz_neg(expected, x);
        EXPECT_EQ(negate(a).limbs, as_limbs(expected));
        const std::uint64_t n = b.limbs[0];
        // n by halves: it may not fit an unsigned long (32 bits on Windows).
        mpz_mul_2exp(expected, x, 32);
        mpz_mul_ui(expected, expected, n >> 32);
        mpz_addmul_ui(expected, x, n & 0xffffffffU);
        EXPECT_EQ(multiply(a, n).limbs, as_limbs(expected));

        // The fractions: the product of the three lower limbs, rounded down to 2^-192.
        const Fixed fa{{a.limbs[0], a.limbs[1], a.limbs[2], 0}};
        const Fixed fb{{b.limbs[0], b.limbs[1], b.limbs[2], 0}};
        set_from_words(x, fa.limbs);
        set_from_words(y, fb.limbs);
        mpz_mul(expected, x, y);
        mpz_fdiv_q_2exp(expected, expected, 192);
        EXPECT_EQ(multiply(fa, fb).limbs, as_limbs(expected));
    }
    mpz_clears(x, y, expected, modulus, nullptr);
}

} // namespace
} // namespace tavrin
