#pragma once

#include <gmpxx.h>

#include <cstddef>

#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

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

// The number of bits of |n|; 0 for n = 0.
std::size_t bit_length(const mpz_class& n);

// log2 |n| for n != 0, accurate for integers of any size.
double log2_magnitude(const mpz_class& n);

// Throws GeneralFailure when `estimated_bits` exceeds MAX_EXACT_BITS.
void refuse_beyond_exact_limit(double estimated_bits);

// Makes room for an exact result of about `bits` bits whose arithmetic costs `work`, before it is
// computed: needs its working memory (the result and GMP's scratch space, three times the result)
// beyond what `budget` holds, and charges the work with the result's own cost (making it, and
// writing its fresh memory).
inline void charge_exact_result(double bits, double work, WorkBudget& budget) {
    const double bytes = bits / 8.0;
    budget.need(3.0 * bytes);
    budget.charge(work + EXACT_RESULT_COST + fresh_memory_cost(bytes));
}

// Throws GeneralFailure when a gcd of numbers whose odd parts have these sizes would exceed
// MAX_GCD_BITS.
void refuse_beyond_gcd_limit(double odd_bits_a, double odd_bits_b);

} // namespace tavrin
