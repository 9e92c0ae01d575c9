#pragma once

#include <gmpxx.h>

#include <cstddef>

namespace tavrin {

// The largest exact result, in bits, that an operation computes. An operation whose result is
// estimated from its operands' sizes to exceed it fails with GeneralFailure before any of it is
// computed, so the window never freezes on something like 9 ** 9 ** 9.
inline constexpr std::size_t MAX_EXACT_BITS = std::size_t{1} << 24;

// The largest part, in bits, of an unreduced exact rational result (a numerator or
// denominator before reduction to lowest terms). Reduction takes gcds, far slower than
// products, so rational arithmetic has a tighter limit: twice 2^21 bits, with room for the few
// bits a sum adds, so that operands whose parts have 2^21 bits are still computed.
inline constexpr std::size_t MAX_RATIONAL_PART_BITS = (std::size_t{1} << 22) + 64;

// The number of bits of |n|; 0 for n = 0.
std::size_t bit_length(const mpz_class& n);

// log2 |n| for n != 0, accurate for integers of any size.
double log2_magnitude(const mpz_class& n);

// Throws GeneralFailure when `estimated_bits` exceeds MAX_EXACT_BITS.
void refuse_beyond_exact_limit(double estimated_bits);

// Throws GeneralFailure when `estimated_bits` exceeds MAX_RATIONAL_PART_BITS.
void refuse_beyond_rational_limit(double estimated_bits);

} // namespace tavrin
