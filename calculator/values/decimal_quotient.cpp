#include "calculator/values/decimal_quotient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "calculator/values/exact_result_charge.h"
#include "calculator/values/failures.h"
#include "calculator/values/integer_bits.h"
#include "calculator/values/machine_word.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

namespace {

constexpr double LOG10_2 = 0x1.34413509f79ffp-2; // the binary64 nearest to log10(2)

// 10^k for the exponents that small quotients need, computed once.
constexpr unsigned long TABLED_POWERS = 64;

const mpz_class& tabled_power_of_ten(unsigned long k) {
    static const std::array<mpz_class, TABLED_POWERS> powers = [] {
        std::array<mpz_class, TABLED_POWERS> table;
        table[0] = 1;
        for (unsigned long i = 1; i < TABLED_POWERS; ++i)
            table[i] = table[i - 1] * 10;
        return table;
    }();
    return powers[k];
}

// 10^k: from the table, or computed into `computed`.
const mpz_class& power_of_ten(unsigned long k, mpz_class& computed) {
    if (k < TABLED_POWERS)
        return tabled_power_of_ten(k);
    mpz_ui_pow_ui(computed.get_mpz_t(), 10, k);
    return computed;
}

// floor(log10(a / b)) for positive a and b, possibly one too small or too large next to a power
// of ten; the caller corrects it from the digits it computes.
long decimal_exponent_estimate(const mpz_class& a, const mpz_class& b) {
    const double log10_quotient = (log2_magnitude(a) - log2_magnitude(b)) * LOG10_2;
    return static_cast<long>(std::floor(log10_quotient));
}

// The work of floor(a * 10^-q / b): the power of ten, its product with one operand, and a
// quotient of about DECIMAL_PRECISION digits.
double scaled_quotient_cost(const mpz_class& a, const mpz_class& b, long q) {
    const double a_bits = static_cast<double>(bit_length(a));
    const double b_bits = static_cast<double>(bit_length(b));
    const double k = static_cast<double>(q < 0 ? -q : q);
    const double scale_bits = power_of_ten_bits(k);
    const double scale_cost = q == 0 ? 0.0 : power_of_ten_cost(k) + linear_cost(scale_bits);
    if (q < 0)
        return scale_cost + product_cost(a_bits, scale_bits) +
               division_cost(a_bits + scale_bits, b_bits);
    return scale_cost + product_cost(b_bits, scale_bits) +
           division_cost(a_bits, b_bits + scale_bits);
}

// The size of the scaled operand of floor(a * 10^-q / b): a * 10^-q, or b * 10^q.
double scaled_bits(const mpz_class& a, const mpz_class& b, long q) {
    const double k = static_cast<double>(q < 0 ? -q : q);
    const mpz_class& scaled = q < 0 ? a : b;
    return static_cast<double>(bit_length(scaled)) + power_of_ten_bits(k);
}

bool is_odd(const mpz_class& x) {
    return mpz_odd_p(x.get_mpz_t()) != 0;
}

bool is_divisible(const mpz_class& x, unsigned long divisor) {
    return mpz_divisible_ui_p(x.get_mpz_t(), divisor) != 0;
}

void divide_exactly(mpz_class& x, unsigned long divisor) {
    mpz_divexact_ui(x.get_mpz_t(), x.get_mpz_t(), divisor);
}

#if defined(__SIZEOF_INT128__)
#define TAVRIN_WORD_QUOTIENT 1

// Quotients of operands below 2^64, in 128-bit arithmetic: the same rules as the general case,
// whose exponents are always far from Emin and Emax here. (Compilers without a 128-bit integer
// take the general path for them.)
using Wide = unsigned __int128;

bool is_odd(Wide x) {
    return (x & 1) != 0;
}

bool is_divisible(Wide x, unsigned long divisor) {
    return x % divisor == 0;
}

void divide_exactly(Wide& x, unsigned long divisor) {
    x /= divisor;
}
#endif

// How the remainder of a truncated quotient compares with half its divisor.
enum class Remainder { none, below_half, half, above_half };

template <class Integer>
Remainder remainder_against_half(const Integer& twice_remainder, const Integer& divisor) {
    if (twice_remainder == 0)
        return Remainder::none;
    if (twice_remainder < divisor)
        return Remainder::below_half;
    return twice_remainder == divisor ? Remainder::half : Remainder::above_half;
}

// Trailing zeros are stripped this many at a time first, then one at a time; 10 to that power
// fits the unsigned long of every platform.
constexpr long STRIPPED_ZEROS_AT_ONCE = 8;
constexpr unsigned long STRIPPED_AT_ONCE = [] {
    unsigned long p = 1;
    for (long i = 0; i < STRIPPED_ZEROS_AT_ONCE; ++i)
        p *= 10;
    return p;
}();

// The last step of both paths, on the truncated quotient coefficient * 10^exponent, whose
// coefficient has DECIMAL_PRECISION digits unless the quotient is exact or below 10^Emin. With
// a remainder, the coefficient is rounded half-even; a carry to 10^DECIMAL_PRECISION (passed as
// `too_large`) becomes `smallest_full`, 10^(DECIMAL_PRECISION - 1), with the next exponent.
// Without one, the quotient takes the exponent nearest to 0 that still represents it.
template <class Integer>
void settle_coefficient(Integer& coefficient, long& exponent, Remainder remainder,
                        const Integer& smallest_full, const Integer& too_large) {
    if (remainder == Remainder::none) {
        while (exponent <= -STRIPPED_ZEROS_AT_ONCE && is_divisible(coefficient, STRIPPED_AT_ONCE)) {
            divide_exactly(coefficient, STRIPPED_AT_ONCE);
            exponent += STRIPPED_ZEROS_AT_ONCE;
        }
        while (exponent < 0 && is_divisible(coefficient, 10)) {
            divide_exactly(coefficient, 10);
            ++exponent;
        }
        return;
    }
    if (remainder == Remainder::above_half || (remainder == Remainder::half && is_odd(coefficient)))
        ++coefficient;
    if (coefficient == too_large) {
        coefficient = smallest_full;
        ++exponent;
    }
}

#if defined(TAVRIN_WORD_QUOTIENT)

// The most decimal digits that every 64-bit word holds: 10^WORD_DIGITS < 2^64.
constexpr int WORD_DIGITS = 19;

// 10^k for 0 <= k <= WORD_DIGITS.
constexpr std::array<std::uint64_t, WORD_DIGITS + 1> WORD_POWERS = [] {
    std::array<std::uint64_t, WORD_DIGITS + 1> table{};
    table[0] = 1;
    for (std::size_t i = 1; i < table.size(); ++i)
        table[i] = table[i - 1] * 10;
    return table;
}();

constexpr Wide wide_power_of_ten(int k) {
    Wide p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// A coefficient of DECIMAL_PRECISION digits, and the scaled remainder of a step of WORD_DIGITS
// digits, fit the 128 bits; and every quotient of two words, below 10^(WORD_DIGITS + 1), needs
// digits after the point to make DECIMAL_PRECISION.
static_assert(DECIMAL_PRECISION <= 38 && DECIMAL_PRECISION > WORD_DIGITS + 1);
constexpr Wide SMALLEST_FULL = wide_power_of_ten(DECIMAL_PRECISION - 1);
constexpr Wide TOO_LARGE = wide_power_of_ten(DECIMAL_PRECISION);

int digit_count(std::uint64_t x) {
    int digits = 1;
    while (digits <= WORD_DIGITS && x >= WORD_POWERS[static_cast<std::size_t>(digits)])
        ++digits;
    return digits;
}

mpz_class integer_of_wide(Wide x) {
    mpz_class n;
    const auto low = static_cast<std::uint64_t>(x);
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high == 0) {
        assign_word(n, low);
    } else {
        mp_limb_t* limbs = mpz_limbs_write(n.get_mpz_t(), 2);
        limbs[0] = low;
        limbs[1] = high;
        mpz_limbs_finish(n.get_mpz_t(), 2);
    }
    return n;
}

// a / b for 0 < a, b < 2^64 (GMP limbs of 64 bits).
DecimalNumber word_quotient(bool negative, std::uint64_t a, std::uint64_t b) {
    // e = floor(log10(a / b)) from the digit counts, then one comparison.
    const int k = digit_count(a) - digit_count(b);
    const bool at_least = k >= 0 ? Wide{a} >= Wide{b} * WORD_POWERS[static_cast<std::size_t>(k)]
                                 : Wide{a} * WORD_POWERS[static_cast<std::size_t>(-k)] >= Wide{b};
    const int e = at_least ? k : k - 1;

    // coefficient = floor(a * 10^s / b), DECIMAL_PRECISION digits, by long division in steps of
    // WORD_DIGITS digits. As -(WORD_DIGITS + 1) <= e <= WORD_DIGITS, s > 0.
    const int s = DECIMAL_PRECISION - 1 - e;
    Wide coefficient = a / b;
    std::uint64_t remainder = a % b;
    for (int left = s; left > 0;) {
        const int step = std::min(left, WORD_DIGITS);
        const Wide scaled = Wide{remainder} * WORD_POWERS[static_cast<std::size_t>(step)];
        const Wide digits = scaled / b;
        remainder = static_cast<std::uint64_t>(scaled - digits * b);
        coefficient = coefficient * WORD_POWERS[static_cast<std::size_t>(step)] + digits;
        left -= step;
    }
    long exponent = -s;
    settle_coefficient(coefficient, exponent, remainder_against_half(Wide{remainder} * 2, Wide{b}),
                       SMALLEST_FULL, TOO_LARGE);
    return {negative, integer_of_wide(coefficient), exponent};
}

bool fits_word(const mpz_class& n) {
    return mpz_size(n.get_mpz_t()) <= 1 && GMP_NUMB_BITS == 64;
}
#endif

} // namespace

DecimalNumber decimal_quotient(const mpz_class& n, const mpz_class& d, WorkBudget& budget) {
    DecimalNumber result;
    result.negative = sgn(n) < 0;
    if (sgn(n) == 0)
        return result;
#if defined(TAVRIN_WORD_QUOTIENT)
    if (fits_word(n) && fits_word(d))
        return word_quotient(result.negative, magnitude_as_word(n), magnitude_as_word(d));
#endif

    // Sizes and quotients are those of |n|: the signs of coefficient and remainder are dropped.
    const mpz_class& a = n;
    const mpz_class& b = d;

    long e = decimal_exponent_estimate(a, b); // a / b lies in [10^e, 10^(e+1))
    if (e > DECIMAL_EMAX + 1)
        throw GeneralFailure{FailureReason::overflow};
    if (e < DECIMAL_ETINY - 2) {
        // Below half the smallest subnormal: rounds to zero.
        result.exponent = DECIMAL_ETINY;
        return result;
    }

    const mpz_class& smallest_full = tabled_power_of_ten(DECIMAL_PRECISION - 1);
    const mpz_class& too_large = tabled_power_of_ten(DECIMAL_PRECISION);
    long q = 0;
    mpz_class coefficient, remainder, computed_power, scaled;
    const mpz_class* divisor = &b;
    for (;;) {
        // coefficient = floor(a * 10^-q / b): DECIMAL_PRECISION digits for a normal result, fewer
        // below Emin.
        q = std::max(e - (DECIMAL_PRECISION - 1), DECIMAL_ETINY);
        charge_exact_result(scaled_bits(a, b, q), scaled_quotient_cost(a, b, q), budget);
        if (q < 0) {
            const mpz_class& scale = power_of_ten(static_cast<unsigned long>(-q), computed_power);
            mpz_mul(scaled.get_mpz_t(), a.get_mpz_t(), scale.get_mpz_t());
            mpz_tdiv_qr(coefficient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(),
                        b.get_mpz_t());
            divisor = &b;
        } else if (q > 0) {
            const mpz_class& scale = power_of_ten(static_cast<unsigned long>(q), computed_power);
            mpz_mul(scaled.get_mpz_t(), b.get_mpz_t(), scale.get_mpz_t());
            mpz_tdiv_qr(coefficient.get_mpz_t(), remainder.get_mpz_t(), a.get_mpz_t(),
                        scaled.get_mpz_t());
            divisor = &scaled;
        } else {
            mpz_tdiv_qr(coefficient.get_mpz_t(), remainder.get_mpz_t(), a.get_mpz_t(),
                        b.get_mpz_t());
            divisor = &b;
        }
        mpz_abs(coefficient.get_mpz_t(), coefficient.get_mpz_t());
        mpz_abs(remainder.get_mpz_t(), remainder.get_mpz_t());
        if (coefficient >= too_large) {
            ++e;
            continue;
        }
        if (q > DECIMAL_ETINY && coefficient < smallest_full) {
            --e;
            continue;
        }
        break;
    }

    mpz_mul_2exp(remainder.get_mpz_t(), remainder.get_mpz_t(), 1);
    settle_coefficient(coefficient, q, remainder_against_half(remainder, *divisor), smallest_full,
                       too_large);
    if (sgn(coefficient) != 0 && q > DECIMAL_EMAX - DECIMAL_PRECISION) {
        // At most DECIMAL_PRECISION digits.
        const long digits = static_cast<long>(coefficient.get_str().size());
        if (digits - 1 + q > DECIMAL_EMAX)
            throw GeneralFailure{FailureReason::overflow};
    }
    result.coefficient = std::move(coefficient);
    result.exponent = q;
    return result;
}

std::string fixed_point_text(const DecimalNumber& number) {
    std::string text = number.negative ? "-" : "";
    // The digits of the coefficient: in the buffer when they fit, as the DECIMAL_PRECISION digits
    // of a quotient do.
    char buffer[64];
    std::string long_digits;
    const char* start = buffer;
    if (mpz_sizeinbase(number.coefficient.get_mpz_t(), 10) + 2 <= sizeof buffer) {
        mpz_get_str(buffer, 10, number.coefficient.get_mpz_t());
    } else {
        long_digits = number.coefficient.get_str();
        start = long_digits.c_str();
    }
    const std::string_view digits(start);
    if (number.exponent >= 0) {
        text += digits;
        if (sgn(number.coefficient) != 0)
            text.append(static_cast<std::size_t>(number.exponent), '0');
        return text;
    }
    const auto fraction_digits = static_cast<std::size_t>(-number.exponent);
    if (digits.size() > fraction_digits) {
        text.append(digits, 0, digits.size() - fraction_digits);
        text += '.';
        text.append(digits, digits.size() - fraction_digits);
    } else {
        text += "0.";
        text.append(fraction_digits - digits.size(), '0');
        text += digits;
    }
    return text;
}

} // namespace tavrin
