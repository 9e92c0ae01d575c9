#pragma once

#include <gmpxx.h>

#include <cstddef>

namespace tavrin {

// Estimated costs of exact operations, in the work units of calculator/values/work_budget.h,
// from the sizes of their operands in bits. Each estimate is meant as an upper bound of GMP's
// time on operands of those sizes, whatever their digits: it is drawn above the times measured
// for random operands from 2^6 to 2^25 bits.

// An integer's size: its bits, and the bits of its odd part (a gcd strips the factors of two
// first, so reducing by a power of two costs next to nothing).
struct IntegerSize {
    double bits = 0.0;
    double odd_bits = 0.0;
};

struct RationalSize {
    IntegerSize num;
    IntegerSize den;
};

IntegerSize size_of(const mpz_class& n);
RationalSize size_of(const mpq_class& q);

// Copying, negating, adding, shifting or comparing numbers of this many bits.
double linear_cost(double bits);

// What every exact result costs besides its arithmetic, however small: making, moving and freeing
// it. A rational result costs more, for its reduction to lowest terms takes temporaries and gcds
// of their own.
inline constexpr double EXACT_RESULT_COST = 100.0;
inline constexpr double RATIONAL_RESULT_COST = 300.0;

// Writing `bytes` of memory that a result takes: fresh pages cost the system far more than GMP's
// linear loops over memory already in use.
inline double fresh_memory_cost(double bytes) {
    return 0.5 * bytes;
}

// The product of an a-bit and a b-bit number.
double product_cost(double a_bits, double b_bits);

// The quotient and remainder of a dividend by a divisor of these sizes.
double division_cost(double dividend_bits, double divisor_bits);

// An exact division of a dividend by a divisor not yet known, whose odd part has at most
// `divisor_odd_bits` bits (dividing out a gcd).
double exact_division_cost(double dividend_bits, double divisor_odd_bits);

// The gcd of two integers.
double gcd_cost(const IntegerSize& a, const IntegerSize& b);

// log2(10) and log2(5): the bits per decimal digit, and per digit of the odd part of a power of
// ten.
inline constexpr double LOG2_10 = 3.3219280948873623;
inline constexpr double LOG2_5 = 2.3219280948873623;

// The bits of 10^k (one more than k * log2(10), for rounding), and the work of computing it.
inline double power_of_ten_bits(double k) {
    return k * LOG2_10 + 1.0;
}
double power_of_ten_cost(double k);

// base ** n, from the bits of the result and of the odd parts of the result and of the base
// (GMP takes the factors of two out of the base and shifts them back in at the end).
double power_cost(double result_bits, double odd_result_bits, double odd_base_bits);

// Showing a result text of this many characters: a line edit lays out and draws a long line at
// up to about 0.8 µs a character, so a result of more than about 49,000 characters does not fit
// in one evaluation's budget.
inline double shown_text_cost(std::size_t characters) {
    return 800.0 * static_cast<double>(characters);
}

// Converting between decimal or hexadecimal digits and an integer.
double decimal_text_cost(std::size_t digits);
double hexadecimal_text_cost(std::size_t digits);

// Rational results in lowest terms, computed the way GMP does: a sum through the gcd of the
// denominators and then of the new numerator with that gcd; a product through the gcds of each
// numerator with the other denominator; a quotient as the product with the reciprocal.
double rational_sum_cost(const RationalSize& a, const RationalSize& b);
double rational_product_cost(const RationalSize& a, const RationalSize& b);
double rational_quotient_cost(const RationalSize& a, const RationalSize& b);

// Bringing num / den to lowest terms.
double canonical_cost(const IntegerSize& num, const IntegerSize& den);

} // namespace tavrin
