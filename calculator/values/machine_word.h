#pragma once

#include <gmpxx.h>

#include <cstdint>

namespace tavrin {

// Moves between GMP integers and 64-bit words on every platform: unsigned long, which GMP's *_ui
// functions take, has only 32 bits on some (64-bit Windows among them).

// |n|, for |n| < 2^64.
inline std::uint64_t magnitude_as_word(const mpz_class& n) {
    if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t)) {
        return mpz_get_ui(n.get_mpz_t());
    } else {
        std::uint64_t word = 0;
        mpz_export(&word, nullptr, -1, sizeof word, 0, 0, n.get_mpz_t());
        return word;
    }
}

// n = word.
inline void assign_word(mpz_class& n, std::uint64_t word) {
    if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t))
        mpz_set_ui(n.get_mpz_t(), static_cast<unsigned long>(word));
    else
        mpz_import(n.get_mpz_t(), 1, -1, sizeof word, 0, 0, &word);
}

} // namespace tavrin
