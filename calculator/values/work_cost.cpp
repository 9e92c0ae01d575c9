/*
 * Turns operand sizes in bits into estimated work units, so that a caller can charge an operation
 * before running it. size_of measures the operands; the product and division estimates scale those
 * sizes by one kernel factor, and the gcd, power and rational estimates are sums of the simpler
 * ones. Nothing here charges a budget or keeps state between calls.
 */
#include "calculator/values/work_cost.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "calculator/values/integer_bits.h"
#include "calculator/values/size_logarithm.h"

namespace tavrin {

namespace {

// log2(bits), or below 2^12 bits, where a cost is small anyway, an upper bound of it from the bit
// width alone.
double log2_of_size(double bits) {
    // Sizes under 4096 use the bit width, which rounds up: 100 bits give 7, where log2 is about
    // 6.64.
    if (bits >= 4096.0)
        return size_log2(bits);
    return static_cast<double>(std::bit_width(static_cast<std::uint64_t>(std::ceil(bits))));
}

// Work per bit of GMP's multiplication and division kernels when the smaller operand (or the
// quotient, if smaller) has `bits` bits: piecewise linear in log2(bits), drawn above measured
// times. 0.1 up to 2^6 bits, 1 at 2^12, 4.5 at 2^16, 10.5 at 2^24.
double kernel_factor(double bits) {
    if (bits <= 64.0)
        return 0.1;
    const double l = log2_of_size(bits);
    // 1000 bits have width 10, so the factor is 0.1 + 4 * 0.15 = 0.7. The segments meet at 12
    // (1.0) and at 16 (4.5); keep them joined when changing a slope.
    if (l <= 12.0)
        return 0.1 + (l - 6.0) * 0.15;
    if (l <= 16.0)
        return 1.0 + (l - 12.0) * 0.875;
    return 4.5 + (l - 16.0) * 0.75;
}

// The gcd of two odd numbers of `bits` bits each: a further logarithmic factor over a product.
double balanced_gcd_cost(double bits) {
    if (bits <= 1.0)
        return 0.0;
    if (bits <= 64.0)
        return bits * 0.1;
    // For 1000 bits: 1000 * 0.7 * (10 - 5) = 3500 units.
    return bits * kernel_factor(bits) * std::max(1.0, log2_of_size(bits) - 5.0);
}

RationalSize reciprocal(const RationalSize& q) {
    return {q.den, q.num};
}

} // namespace

IntegerSize size_of(const mpz_class& n) {
    const auto bits = static_cast<double>(bit_length(n));
    // Zero has no set bit for mpz_scan1 to find, so it must leave before the subtraction.
    if (bits == 0.0)
        return {};
    // The trailing zero bits are the factors of two: 12 is 1100 in binary, so it has 4 bits and an
    // odd part (3) of 2 bits.
    return {bits, bits - static_cast<double>(mpz_scan1(n.get_mpz_t(), 0))};
}

RationalSize size_of(const mpq_class& q) {
    return {size_of(q.get_num()), size_of(q.get_den())};
}

double linear_cost(double bits) {
    return 0.05 * bits;
}

double product_cost(double a_bits, double b_bits) {
    const double result = a_bits + b_bits;
    // Two 1000-bit operands cost 0.5 * 2000 * 0.7 + 0.05 * 2000 = 800 units.
    return 0.5 * result * kernel_factor(std::min(a_bits, b_bits)) + linear_cost(result);
}

double division_cost(double dividend_bits, double divisor_bits) {
    // A longer divisor means a zero quotient, which leaves only copying to pay for.
    if (divisor_bits > dividend_bits)
        return linear_cost(dividend_bits + divisor_bits);
    // The quotient can be one bit longer than the difference of the sizes: 8 / 4 = 2 takes 4 - 3 +
    // 1 = 2 bits.
    const double quotient_bits = dividend_bits - divisor_bits + 1.0;
    return dividend_bits * kernel_factor(std::min(quotient_bits, divisor_bits)) +
           linear_cost(dividend_bits);
}

double exact_division_cost(double dividend_bits, double divisor_odd_bits) {
    if (divisor_odd_bits <= 1.0)
        return linear_cost(dividend_bits);
    // Quotient and divisor share the dividend's bits, so the smaller of them has about half at
    // most; that caps the factor while the real divisor is unknown.
    return dividend_bits * kernel_factor(std::min(divisor_odd_bits, dividend_bits / 2.0)) +
           linear_cost(dividend_bits);
}

double gcd_cost(const IntegerSize& a, const IntegerSize& b) {
    const double larger = std::max(a.odd_bits, b.odd_bits);
    const double smaller = std::min(a.odd_bits, b.odd_bits);
    const double shifts = linear_cost(a.bits + b.bits);
    // An odd part of at most one bit means a power of two or zero, so only shifts remain.
    if (smaller <= 1.0)
        return shifts;
    // One division brings the larger operand down to the smaller one's size; the balanced gcd then
    // works on two numbers of that size.
    return division_cost(larger, smaller) + balanced_gcd_cost(smaller) + shifts;
}

double power_cost(double result_bits, double odd_result_bits, double odd_base_bits) {
    // The first product stands for squaring a half-length power up to the full odd result, the
    // second for multiplying by the odd base; the linear term covers shifting the twos back in.
    return product_cost(odd_result_bits / 2.0, odd_result_bits / 2.0) +
           product_cost(odd_result_bits, odd_base_bits) + linear_cost(result_bits);
}

double power_of_ten_cost(double k) {
    // 10^k is 5^k * 2^k, so the odd part grows by log2(5) bits per step and the odd base is 5.
    return power_cost(power_of_ten_bits(k), k * LOG2_5 + 1.0, LOG2_5);
}

double decimal_text_cost(std::size_t digits) {
    return 10.0 * static_cast<double>(digits);
}

double hexadecimal_text_cost(std::size_t digits) {
    return 2.0 * static_cast<double>(digits);
}

double rational_sum_cost(const RationalSize& a, const RationalSize& b) {
    // The gcd divides both denominators, so its odd part is no longer than the shorter of theirs.
    const double common_odd = std::min(a.den.odd_bits, b.den.odd_bits);
    // The wider cross product sets the numerator's size, plus one bit for the carry of the
    // addition.
    const double numerator = std::max(a.num.bits + b.den.bits, b.num.bits + a.den.bits) + 1.0;
    const double denominator = a.den.bits + b.den.bits;
    // The gcd g of the denominators, then the gcd of the new numerator with g.
    const double gcds =
        gcd_cost(a.den, b.den) + gcd_cost({numerator, numerator}, {common_odd, common_odd});
    const double products = product_cost(a.num.bits, b.den.bits) +
                            product_cost(b.num.bits, a.den.bits) +
                            product_cost(a.den.bits, b.den.bits);
    // Each of the three divisions is charged at the larger size, which keeps the estimate on the
    // high side.
    const double divisions =
        3.0 * exact_division_cost(std::max(numerator, denominator), common_odd);
    return RATIONAL_RESULT_COST + gcds + products + divisions +
           linear_cost(numerator + denominator);
}

double rational_product_cost(const RationalSize& a, const RationalSize& b) {
    // Each cross gcd is bounded by the shorter odd part of its pair, and is divided out of both
    // members of that pair.
    const double first_odd = std::min(a.num.odd_bits, b.den.odd_bits);
    const double second_odd = std::min(b.num.odd_bits, a.den.odd_bits);
    const double gcds = gcd_cost(a.num, b.den) + gcd_cost(b.num, a.den);
    const double divisions =
        exact_division_cost(a.num.bits, first_odd) + exact_division_cost(b.den.bits, first_odd) +
        exact_division_cost(b.num.bits, second_odd) + exact_division_cost(a.den.bits, second_odd);
    // The products are charged at the sizes before reduction, as if nothing cancelled.
    const double products =
        product_cost(a.num.bits, b.num.bits) + product_cost(a.den.bits, b.den.bits);
    return RATIONAL_RESULT_COST + gcds + divisions + products;
}

double rational_quotient_cost(const RationalSize& a, const RationalSize& b) {
    // Swapping the two sizes is enough, since the estimate does not depend on signs.
    return rational_product_cost(a, reciprocal(b));
}

double canonical_cost(const IntegerSize& num, const IntegerSize& den) {
    const double common_odd = std::min(num.odd_bits, den.odd_bits);
    return gcd_cost(num, den) + exact_division_cost(num.bits, common_odd) +
           exact_division_cost(den.bits, common_odd);
}

} // namespace tavrin
