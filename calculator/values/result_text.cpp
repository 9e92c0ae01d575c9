#include "calculator/values/result_text.h"

#include <cmath>
#include <cstddef>

#include "binary64_text/shortest_text.h"
#include "calculator/values/decimal_quotient.h"
#include "calculator/values/integer_text.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

namespace {

// Charges a result text of at most `characters` characters before it is written.
void charge_text(std::size_t characters, WorkBudget& budget) {
    budget.need(static_cast<double>(characters));
    budget.charge(shown_text_cost(characters));
}

// The most characters of the shortest round-trip text of a binary64 (-2.2250738585072014e-308).
constexpr std::size_t FLOATING_TEXT_LENGTH = 24;

// The most characters that the fixed-point text of a decimal quotient can have: its coefficient
// has at most 28 digits.
std::size_t fixed_point_length(const DecimalNumber& number) {
    const std::size_t digits = DECIMAL_PRECISION;
    const std::size_t sign = number.negative ? 1 : 0;
    if (number.exponent >= 0)
        return sign + digits + static_cast<std::size_t>(number.exponent);
    const auto fraction_digits = static_cast<std::size_t>(-number.exponent);
    return sign + (digits > fraction_digits ? digits : fraction_digits + 1) + 1;
}

// The decimal quotient in fixed point, without trailing zeros after the point or a bare point.
std::string rational_text(const mpq_class& q, WorkBudget& budget) {
    const DecimalNumber quotient = decimal_quotient(q.get_num(), q.get_den(), budget);
    if (sgn(quotient.coefficient) == 0) // its zeros after the point would all go
        return quotient.negative ? "-0" : "0";
    charge_text(fixed_point_length(quotient), budget);
    std::string text = fixed_point_text(quotient);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// "2j" when the real part is positive zero, otherwise "(1+0j)"; parts without ".0".
std::string complex_text(const Complex& z) {
    std::string imaginary = shortest_text_without_point_zero(z.im);
    if (z.re == 0.0 && !std::signbit(z.re))
        return imaginary + "j";
    std::string text = "(";
    text += shortest_text_without_point_zero(z.re);
    if (imaginary.front() != '-')
        text += '+';
    text += imaginary;
    text += "j)";
    return text;
}

} // namespace

std::string result_text(const Value& value, WorkBudget& budget) {
    switch (kind_of(value)) {
    case Kind::integer:
        return integer_text(std::get<mpz_class>(value), budget);
    case Kind::rational:
        return rational_text(std::get<mpq_class>(value), budget);
    case Kind::floating:
        charge_text(FLOATING_TEXT_LENGTH, budget);
        return shortest_text(std::get<double>(value));
    case Kind::complex:
        charge_text(2 * FLOATING_TEXT_LENGTH + 4, budget);
        return complex_text(std::get<Complex>(value));
    case Kind::empty_group:
        break;
    }
    charge_text(2, budget);
    return "()";
}

} // namespace tavrin
