#include "converter/engine/ten_digit_text.h"

#include <charconv>
#include <cmath>

namespace tavrin {

namespace {

void remove_trailing_fraction_zeros(std::string& text) {
    if (text.find('.') == std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
}

} // namespace

std::string ten_digit_text(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0)
        return text + "0";

    // "d.ddddddddde±XX", correctly rounded to ten digits; the exponent is that of the rounded
    // value.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 9);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::string digits;
    digits += scientific[0];
    digits += scientific.substr(2, 9);
    int exponent = 0;
    const char* exponent_start = scientific.data() + 12; // past "d.ddddddddde"
    if (*exponent_start == '+')
        ++exponent_start;
    std::from_chars(exponent_start, scientific.data() + scientific.size(), exponent);

    std::string number;
    if (exponent >= -4 && exponent < 10) {
        if (exponent < 0) {
            number = "0.";
            number.append(static_cast<std::size_t>(-exponent - 1), '0');
            number += digits;
        } else {
            number = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            number += '.';
            number += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        remove_trailing_fraction_zeros(number);
    } else {
        number = digits.substr(0, 1) + "." + digits.substr(1);
        remove_trailing_fraction_zeros(number);
        number += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            number += '0';
        number += std::to_string(magnitude);
    }
    return text + number;
}

} // namespace tavrin
