#pragma once

#include <cstddef>

namespace tavrin {

// The largest exact result, in bits, that an operation computes. An operation whose result is
// estimated from its operands' sizes to exceed it fails with GeneralFailure before any of it is
// computed, so the window never freezes on something like 9 ** 9 ** 9.
inline constexpr std::size_t MAX_EXACT_BITS = std::size_t{1} << 24;

// The smaller odd part, in bits, of the operands of a gcd taken to bring a rational result to
// lowest terms (the gcd strips the factors of two first). A gcd costs far more than a product of
// the same size, so rational arithmetic has this second, tighter limit; the work budget
// (calculator/values/work_budget.h) refuses balanced gcds somewhat below it.
inline constexpr std::size_t MAX_GCD_BITS = std::size_t{1} << 19;

// Throws GeneralFailure when `estimated_bits` exceeds MAX_EXACT_BITS.
void refuse_beyond_exact_limit(double estimated_bits);

// Throws GeneralFailure when a gcd of numbers whose odd parts have these sizes would exceed
// MAX_GCD_BITS.
void refuse_beyond_gcd_limit(double odd_bits_a, double odd_bits_b);

} // namespace tavrin
