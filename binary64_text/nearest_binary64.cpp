#include "binary64_text/nearest_binary64.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace tavrin {

namespace {

// The sign of the decimal exponent of the first significant digit, enough to tell an overflow
// from an underflow: std::from_chars reports both as out of range.
bool magnitude_at_least_one(std::string_view numeral) {
    long long position = 0; // decimal exponent of the first significant digit, relative to 10^0
    bool seen_point = false;
    bool found = false;
    std::size_t i = 0;
    for (; i < numeral.size(); ++i) {
        const char c = numeral[i];
        if (c == '.') {
            seen_point = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') {
                found = true;
                break;
            }
            if (seen_point)
                --position;
        } else {
            break;
        }
    }
    if (!found)
        return false;
    if (!seen_point) {
        for (std::size_t j = i; j < numeral.size() && numeral[j] >= '0' && numeral[j] <= '9'; ++j)
            ++position;
        --position;
    } else {
        --position;
    }
    const std::size_t e = numeral.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t k = e + 1;
        bool negative = false;
        if (k < numeral.size() && (numeral[k] == '+' || numeral[k] == '-'))
            negative = numeral[k++] == '-';
        // Saturating: any exponent this large decides the direction on its own.
        long long exponent = 0;
        for (; k < numeral.size(); ++k) {
            exponent = exponent * 10 + (numeral[k] - '0');
            if (exponent > 1'000'000'000'000LL)
                break;
        }
        position += negative ? -exponent : exponent;
    }
    return position >= 0;
}

} // namespace

double nearest_binary64(std::string_view numeral) {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(numeral.data(), numeral.data() + numeral.size(), value,
                                           std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        return magnitude_at_least_one(numeral) ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

} // namespace tavrin
