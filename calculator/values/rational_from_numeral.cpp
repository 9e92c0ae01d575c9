#include "calculator/values/rational_from_numeral.h"

#include <string>

#include "calculator/values/digit_limit.h"
#include "calculator/values/failures.h"

namespace tavrin {

namespace {

bool all_digits(std::string_view run) {
    for (const char c : run)
        if (c < '0' || c > '9')
            return false;
    return true;
}

mpz_class integer_of_digits(std::string_view run) {
    if (run.empty())
        return 0;
    mpz_class n;
    mpz_set_str(n.get_mpz_t(), std::string(run).c_str(), 10);
    return n;
}

} // namespace

mpq_class rational_from_numeral(std::string_view numeral) {
    const std::size_t point = numeral.find('.');
    if (point == std::string_view::npos)
        throw GeneralFailure{};
    const std::string_view whole = numeral.substr(0, point);
    const std::string_view fraction = numeral.substr(point + 1);
    if (whole.empty() || fraction.empty() || !all_digits(whole) || !all_digits(fraction))
        throw GeneralFailure{};
    if (whole.size() > DIGIT_LIMIT || fraction.size() > DIGIT_LIMIT)
        throw GeneralFailure{};

    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, fraction.size());
    mpq_class value(integer_of_digits(whole) * scale + integer_of_digits(fraction), scale);
    value.canonicalize();
    return value;
}

} // namespace tavrin
