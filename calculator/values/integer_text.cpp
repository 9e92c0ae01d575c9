#include "calculator/values/integer_text.h"

#include "calculator/values/digit_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

std::string integer_text(const mpz_class& n, WorkBudget& budget) {
    // mpz_sizeinbase is exact or one too large; on the border compare with 10^4300.
    const std::size_t digits = mpz_sizeinbase(n.get_mpz_t(), 10);
    if (digits > DIGIT_LIMIT + 1)
        throw GeneralFailure{FailureReason::digit_limit};
    if (digits == DIGIT_LIMIT + 1) {
        mpz_class smallest_too_long;
        mpz_ui_pow_ui(smallest_too_long.get_mpz_t(), 10, DIGIT_LIMIT);
        if (abs(n) >= smallest_too_long)
            throw GeneralFailure{FailureReason::digit_limit};
    }
    budget.need(static_cast<double>(digits + 1));
    budget.charge(decimal_text_cost(digits) + shown_text_cost(digits + 1));
    return n.get_str();
}

} // namespace tavrin
