#include "calculator/values/result_text.h"

#include <cmath>

#include "binary64_text/shortest_text.h"
#include "calculator/values/decimal_quotient.h"
#include "calculator/values/integer_text.h"

namespace tavrin {

namespace {

// The decimal quotient in fixed point, without trailing zeros after the point or a bare point.
std::string rational_text(const mpq_class& q) {
    std::string text = fixed_point_text(decimal_quotient(q.get_num(), q.get_den()));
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

std::string result_text(const Value& value) {
    switch (kind_of(value)) {
    case Kind::integer:
        return integer_text(std::get<mpz_class>(value));
    case Kind::rational:
        return rational_text(std::get<mpq_class>(value));
    case Kind::floating:
        return shortest_text(std::get<double>(value));
    case Kind::complex:
        return complex_text(std::get<Complex>(value));
    case Kind::empty_group:
        break;
    }
    return "()";
}

} // namespace tavrin
