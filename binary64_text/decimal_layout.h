#pragma once

#include <string>

namespace tavrin {

// The decimal digits of a positive binary64 (or of zero) and where the point goes: the value is
// 0.d1d2d3... × 10^(exponent + 1), so d1 has the weight 10^exponent. The first digit is nonzero
// unless the value is zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The shortest digits that read back as `magnitude` (nearest to it among equally short ones).
DecimalDigits shortest_digits(double magnitude);

// `magnitude` correctly rounded to `significant` digits (ties to even), trailing zeros dropped
// (all but the first digit).
DecimalDigits rounded_digits(double magnitude, int significant);

// Whether the digits in positional form have no fraction part.
bool is_whole(const DecimalDigits& number);

// Appends the digits in positional form to `text`: "0.000123", "1234", "12.5" (a whole number
// without point).
void append_positional(std::string& text, const DecimalDigits& number);

// Appends the digits in scientific form to `text`: "1.25e+16", "1e-05" (a single digit without
// point), the exponent signed and of at least two digits.
void append_scientific(std::string& text, const DecimalDigits& number);

} // namespace tavrin
