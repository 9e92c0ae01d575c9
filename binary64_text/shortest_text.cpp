/*
 * Both public functions share one routine that settles NaN, infinities and the sign first, then
 * picks positional or scientific layout by the decimal exponent.
 */
#include "binary64_text/shortest_text.h"

#include <cmath>

#include "binary64_text/decimal_layout.h"

namespace tavrin {

namespace {

std::string shortest_text_impl(double value, bool add_point_zero) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    const DecimalDigits number = shortest_digits(std::fabs(value));
    // The sign bit is read because -0.0 < 0 is false, which would lose the minus of negative zero.
    std::string text = std::signbit(value) ? "-" : "";
    if (number.exponent >= -4 && number.exponent <= 15) {
        append_positional(text, number);
        if (add_point_zero && is_whole(number))
            text += ".0";
    } else {
        append_scientific(text, number);
    }
    return text;
}

} // namespace

std::string shortest_text(double value) {
    return shortest_text_impl(value, true);
}

std::string shortest_text_without_point_zero(double value) {
    return shortest_text_impl(value, false);
}

} // namespace tavrin
