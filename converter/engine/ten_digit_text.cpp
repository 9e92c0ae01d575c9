/*
 * Formats a binary64, settling NaN, infinities and zeros first so that only finite nonzero
 * magnitudes reach the digit rounding.
 */
#include "converter/engine/ten_digit_text.h"

#include <cmath>

#include "binary64_text/decimal_layout.h"

namespace tavrin {

std::string ten_digit_text(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0)
        return text + "0";

    // The exponent is that of the rounded value.
    const DecimalDigits number = rounded_digits(std::fabs(value), 10);
    // 9999999999.6 rounds up to exponent 10, so it takes the scientific form although the value
    // itself is below 10^10.
    if (number.exponent >= -4 && number.exponent < 10)
        append_positional(text, number);
    else
        append_scientific(text, number);
    return text;
}

} // namespace tavrin
