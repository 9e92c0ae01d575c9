#pragma once

#include <gmpxx.h>

#include <cstddef>

namespace tavrin {

// The number of bits of |n|; 0 for n = 0 (where GMP's own count says 1).
inline std::size_t bit_length(mpz_srcptr n) {
    return mpz_sgn(n) == 0 ? 0 : mpz_sizeinbase(n, 2);
}

inline std::size_t bit_length(const mpz_class& n) {
    return bit_length(n.get_mpz_t());
}

// log2 |n| for n != 0, for integers of any size: from the leading 53 bits of |n| (truncated), so
// within 2^-50 + 2^-53 log2 |n| of the exact value, and exact for a power of two
// (calculator/values/size_logarithm.h). The size limits are judged from it.
double log2_magnitude(const mpz_class& n);

} // namespace tavrin
