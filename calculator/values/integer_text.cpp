/*
 * Converts between GMP integers and digit text, charging the budget before any long conversion
 * runs. Writing enforces the digit limit itself, while parsing checks neither the digits nor their
 * number.
 */
#include "calculator/values/integer_text.h"

#include <limits>

#include "calculator/values/digit_limit.h"
#include "calculator/values/exact_result_charge.h"
#include "calculator/values/failures.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

std::string integer_text(const mpz_class& n, WorkBudget& budget) {
    // mpz_sizeinbase is exact or one too large; on the border compare with 10^4300.
    const std::size_t digits = mpz_sizeinbase(n.get_mpz_t(), 10);
    if (digits > DIGIT_LIMIT + 1)
        throw GeneralFailure{FailureReason::digit_limit};
    // 10^4300 - 1 may be estimated at 4301 digits and must still pass; 10^4300 must not.
    if (digits == DIGIT_LIMIT + 1) {
        mpz_class smallest_too_long;
        mpz_ui_pow_ui(smallest_too_long.get_mpz_t(), 10, DIGIT_LIMIT);
        if (abs(n) >= smallest_too_long)
            throw GeneralFailure{FailureReason::digit_limit};
    }
    // The extra character leaves room for a minus sign.
    budget.need(static_cast<double>(digits + 1));
    budget.charge(decimal_text_cost(digits) + shown_text_cost(digits + 1));
    return n.get_str();
}

mpz_class integer_from_digits(std::string_view digits, int base, WorkBudget& budget) {
    // Any run of digits10 digits fits unsigned long, so the loop cannot overflow; an empty run
    // gives 0.
    if (base == 10 && digits.size() <= std::numeric_limits<unsigned long>::digits10) {
        unsigned long n = 0;
        for (const char c : digits)
            n = n * 10 + static_cast<unsigned long>(c - '0');
        return mpz_class(n);
    }
    const auto length = static_cast<double>(digits.size());
    charge_exact_result(length * (base == 10 ? 3.33 : 4.0),
                        base == 10 ? decimal_text_cost(digits.size())
                                   : hexadecimal_text_cost(digits.size()),
                        budget);
    mpz_class n;
    // The std::string copy supplies the terminating null that mpz_set_str needs.
    mpz_set_str(n.get_mpz_t(), std::string(digits).c_str(), base);
    return n;
}

} // namespace tavrin
