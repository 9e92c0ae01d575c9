/*
 * Turns a binary64 magnitude into a digit string and a decimal exponent, then lays those out as
 * text. Both digit functions parse the scientific output of std::to_chars, with or without a
 * precision. The append functions only add to the caller's string and write no minus sign for the
 * number itself, so a caller handles signs.
 */
#include "binary64_text/decimal_layout.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace tavrin {

namespace {

// std::to_chars in scientific form: without a precision the shortest round-trip digits, with one
// that many digits after the first, correctly rounded.
DecimalDigits scientific_digits(double magnitude, std::optional<int> digits_after_point) {
    char buffer[64];
    const auto result = digits_after_point
                            ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                            std::chars_format::scientific, *digits_after_point)
                            : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                            std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e_at = scientific.find('e');
    DecimalDigits number;
    // Dropping the point leaves bare digits: "1.25e+16" gives "125" and exponent 16.
    for (const char c : scientific.substr(0, e_at))
        if (c != '.')
            number.digits += c;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    const char* exponent_start = scientific.data() + e_at + 1;
    if (*exponent_start == '+')
        ++exponent_start;
    std::from_chars(exponent_start, scientific.data() + scientific.size(), number.exponent);
    return number;
}

} // namespace

DecimalDigits shortest_digits(double magnitude) {
    return scientific_digits(magnitude, std::nullopt);
}

DecimalDigits rounded_digits(double magnitude, int significant) {
    // The precision counts only digits after the first, hence one less; `significant` must be at
    // least 1.
    DecimalDigits number = scientific_digits(magnitude, significant - 1);
    const std::size_t last = number.digits.find_last_not_of('0');
    // Only a zero magnitude has no nonzero digit: "000" is cut to "0", never to an empty string.
    number.digits.resize(last == std::string::npos ? 1 : last + 1);
    return number;
}

bool is_whole(const DecimalDigits& number) {
    // Digits "125" with exponent 1 (12.5) need three places but have two before the point.
    // Trailing zeros would count as a fraction.
    return number.exponent >= 0 &&
           number.digits.size() <= static_cast<std::size_t>(number.exponent) + 1;
}

void append_positional(std::string& text, const DecimalDigits& number) {
    const std::string_view digits = number.digits;
    if (number.exponent < 0) {
        text += "0.";
        // Exponent -4 puts three zeros between the point and the first digit.
        text.append(static_cast<std::size_t>(-number.exponent - 1), '0');
        text += digits;
        return;
    }
    const auto whole = static_cast<std::size_t>(number.exponent) + 1;
    if (digits.size() <= whole) {
        text += digits;
        text.append(whole - digits.size(), '0');
        return;
    }
    text += digits.substr(0, whole);
    text += '.';
    text += digits.substr(whole);
}

void append_scientific(std::string& text, const DecimalDigits& number) {
    const std::string_view digits = number.digits;
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += number.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(number.exponent);
    if (magnitude < 10)
        text += '0';
    char buffer[8];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    // std::to_chars writes no terminating null, so the end comes from `written.ptr`.
    text.append(buffer, written.ptr);
}

} // namespace tavrin
