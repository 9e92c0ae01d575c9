#include "calculator/values/decimal_quotient.h"

#include <algorithm>
#include <cmath>

#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

namespace {

constexpr double LOG2_10 = 3.3219280948873623;
constexpr double LOG2_5 = 2.3219280948873623;

mpz_class power_of_ten(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

// floor(log10(a / b)) for positive a and b, possibly one too small or too large next to a power
// of ten; the caller corrects it from the digits it computes.
long decimal_exponent_estimate(const mpz_class& a, const mpz_class& b) {
    const double log10_quotient = (log2_magnitude(a) - log2_magnitude(b)) * std::log10(2.0);
    return static_cast<long>(std::floor(log10_quotient));
}

// The work of floor(a * 10^-q / b): the power of ten, its product with one operand, and a
// quotient of about 28 digits.
double scaled_quotient_cost(const mpz_class& a, const mpz_class& b, long q) {
    const double a_bits = static_cast<double>(mpz_sizeinbase(a.get_mpz_t(), 2));
    const double b_bits = static_cast<double>(mpz_sizeinbase(b.get_mpz_t(), 2));
    const double k = static_cast<double>(q < 0 ? -q : q);
    const double scale_bits = k * LOG2_10 + 1.0;
    const double scale_cost =
        q == 0 ? 0.0 : power_cost(scale_bits, k * LOG2_5 + 1.0, LOG2_5) + linear_cost(scale_bits);
    if (q < 0)
        return scale_cost + product_cost(a_bits, scale_bits) +
               division_cost(a_bits + scale_bits, b_bits);
    return scale_cost + product_cost(b_bits, scale_bits) +
           division_cost(a_bits, b_bits + scale_bits);
}

} // namespace

DecimalNumber decimal_quotient(const mpz_class& n, const mpz_class& d) {
    DecimalNumber result;
    result.negative = sgn(n) < 0;
    if (sgn(n) == 0)
        return result;
    charge_work(linear_cost(static_cast<double>(mpz_sizeinbase(n.get_mpz_t(), 2))));
    const mpz_class a = abs(n);
    const mpz_class& b = d;

    long e = decimal_exponent_estimate(a, b); // a / b lies in [10^e, 10^(e+1))
    if (e > DECIMAL_EMAX + 1)
        throw GeneralFailure{};
    if (e < DECIMAL_ETINY - 2) {
        // Below half the smallest subnormal: rounds to zero.
        result.exponent = DECIMAL_ETINY;
        return result;
    }

    const mpz_class smallest_full = power_of_ten(DECIMAL_PRECISION - 1);
    const mpz_class too_large = power_of_ten(DECIMAL_PRECISION);
    long q = 0;
    mpz_class coefficient, remainder, divisor;
    for (;;) {
        // coefficient = floor(a * 10^-q / b): 28 digits for a normal result, fewer below Emin.
        q = std::max(e - (DECIMAL_PRECISION - 1), DECIMAL_ETINY);
        charge_work(scaled_quotient_cost(a, b, q));
        mpz_class dividend = a;
        divisor = b;
        if (q < 0)
            dividend *= power_of_ten(static_cast<unsigned long>(-q));
        else if (q > 0)
            divisor *= power_of_ten(static_cast<unsigned long>(q));
        mpz_tdiv_qr(coefficient.get_mpz_t(), remainder.get_mpz_t(), dividend.get_mpz_t(),
                    divisor.get_mpz_t());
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

    const bool exact = sgn(remainder) == 0;
    if (!exact) {
        const int half = mpz_cmp(mpz_class(remainder * 2).get_mpz_t(), divisor.get_mpz_t());
        if (half > 0 || (half == 0 && mpz_odd_p(coefficient.get_mpz_t())))
            ++coefficient;
        if (coefficient == too_large) {
            coefficient = smallest_full;
            ++q;
        }
    } else {
        // The exponent nearest to 0 that still represents the quotient.
        while (q < 0 && mpz_divisible_ui_p(coefficient.get_mpz_t(), 10)) {
            coefficient /= 10;
            ++q;
        }
    }
    if (sgn(coefficient) != 0) {
        const long digits = static_cast<long>(coefficient.get_str().size()); // at most 28
        if (digits - 1 + q > DECIMAL_EMAX)
            throw GeneralFailure{};
    }
    result.coefficient = coefficient;
    result.exponent = q;
    return result;
}

std::string fixed_point_text(const DecimalNumber& number) {
    std::string text = number.negative ? "-" : "";
    const std::string digits = number.coefficient.get_str();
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
