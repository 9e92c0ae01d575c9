#include "binary64_text/shortest_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tavrin {

namespace {

std::string shortest_text_impl(double value, bool add_point_zero) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // std::to_chars in scientific form without a precision gives the shortest round-trip digits
    // (nearest to the value among equally short candidates).
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific);
    (void)ec;
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());

    std::string text = std::signbit(value) ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent <= 15) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else if (n <= exponent + 1) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent + 1 - n), '0');
            if (add_point_zero)
                text += ".0";
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            text += '.';
            text += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return text;
    }
    text += digits[0];
    if (n > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += 'e';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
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
