/*
 * Parses a decimal numeral into a reduced fraction: the text is split at its point and checked,
 * then the digits of both runs form the numerator over a power of ten. Short numerals are computed
 * and reduced in 64-bit words, longer ones in GMP integers. Both paths charge the budget before
 * computing, and both rely on the checks made first, since neither looks at the characters again.
 */
#include "calculator/values/rational_from_numeral.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "calculator/values/digit_limit.h"
#include "calculator/values/exact_result_charge.h"
#include "calculator/values/failures.h"
#include "calculator/values/machine_word.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"
#include "text/ascii_digit.h"

namespace tavrin {

namespace {

bool all_digits(std::string_view run) {
    return std::all_of(run.begin(), run.end(), is_digit);
}

mpz_class integer_of_digits(std::string_view run) {
    if (run.empty())
        return 0;
    mpz_class n;
    mpz_set_str(n.get_mpz_t(), std::string(run).c_str(), 10);
    return n;
}

// The work of (I * 10^k + F) / 10^k in lowest terms, from the lengths of the digit runs.
double numeral_cost(std::size_t whole_digits, std::size_t fraction_digits) {
    const double k = static_cast<double>(fraction_digits);
    const double scale_bits = power_of_ten_bits(k);
    const double whole_bits = static_cast<double>(whole_digits) * LOG2_10 + 1.0;
    const double num_bits = whole_bits + scale_bits;
    return decimal_text_cost(whole_digits + fraction_digits) + power_of_ten_cost(k) +
           product_cost(whole_bits, scale_bits) + linear_cost(num_bits) +
           canonical_cost({num_bits, num_bits}, {scale_bits, k * LOG2_5 + 1.0});
}

// A numeral of at most 19 digits in all, computed in machine words: I * 10^k + F and 10^k both
// fit.
constexpr std::size_t SMALL_NUMERAL_DIGITS = 19;

// The digits of both runs are read as one number below 10^19, which fits 64 bits; den stays at or
// below 10^18 because whole has at least one digit.
mpq_class small_rational_from_numeral(std::string_view whole, std::string_view fraction,
                                      WorkBudget& budget) {
    budget.charge(decimal_text_cost(whole.size() + fraction.size()));
    std::uint64_t num = 0, den = 1;
    for (const char c : whole)
        num = num * 10 + static_cast<std::uint64_t>(c - '0');
    for (const char c : fraction) {
        num = num * 10 + static_cast<std::uint64_t>(c - '0');
        den *= 10;
    }
    // den is 2^k * 5^k: the gcd takes out the factors of two and five that num shares with it.
    mpq_class value;
    // Zero skips the reduction and keeps the default 0/1.
    if (num != 0) {
        // Capped at the twos in den: 8.0 gives 80/10, where num has four twos but den only one.
        // For 12.50, 1250/100 becomes 625/50 here, and the loop below takes out two fives to reach
        // 25/2.
        const int twos = std::min(std::countr_zero(num), static_cast<int>(fraction.size()));
        num >>= twos;
        den >>= twos;
        for (std::size_t fives = 0; fives < fraction.size() && num % 5 == 0; ++fives) {
            num /= 5;
            den /= 5;
        }
        assign_word(value.get_num(), num);
        assign_word(value.get_den(), den);
    }
    return value;
}

} // namespace

mpq_class rational_from_numeral(std::string_view numeral, WorkBudget& budget) {
    // This finds the first point; a second one lands in fraction, where the digit check refuses
    // it.
    const std::size_t point = numeral.find('.');
    if (point == std::string_view::npos)
        throw GeneralFailure{FailureReason::malformed_text};
    const std::string_view whole = numeral.substr(0, point);
    const std::string_view fraction = numeral.substr(point + 1);
    if (whole.empty() || fraction.empty() || !all_digits(whole) || !all_digits(fraction))
        throw GeneralFailure{FailureReason::malformed_text};
    if (whole.size() > DIGIT_LIMIT || fraction.size() > DIGIT_LIMIT)
        throw GeneralFailure{FailureReason::digit_limit};

    if (whole.size() + fraction.size() <= SMALL_NUMERAL_DIGITS)
        return small_rational_from_numeral(whole, fraction, budget);
    // The numerator has about as many digits as both runs together and the denominator about as
    // many as the fraction, hence the fraction counted twice.
    charge_exact_result(2.0 * static_cast<double>(whole.size() + 2 * fraction.size()) * LOG2_10,
                        numeral_cost(whole.size(), fraction.size()), budget);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, fraction.size());
    mpq_class value(integer_of_digits(whole) * scale + integer_of_digits(fraction), scale);
    // The constructor does not reduce, and GMP's rational functions expect lowest terms.
    value.canonicalize();
    return value;
}

} // namespace tavrin
