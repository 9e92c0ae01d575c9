/*
 * Matches a text from left to right: each helper takes the string_view by reference and removes
 * what it matched, so the caller goes on with the rest. A helper that fails part-way may already
 * have removed characters, so its callers then return false and try no other form. Leftover
 * characters are refused only at the end, in is_result_text.
 */
#include "fuzz/result_shape.h"

namespace tavrin::fuzz {

namespace {

bool digits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

bool take(std::string_view& text, char c) {
    if (!text.empty() && text[0] == c) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

// An unsigned real part: digits, optionally "." digits, optionally an exponent; or inf / nan.
bool unsigned_real(std::string_view& text) {
    for (std::string_view word : {"inf", "nan"})
        if (text.substr(0, word.size()) == word) {
            text.remove_prefix(word.size());
            return true;
        }
    if (!digits(text))
        return false;
    if (take(text, '.') && !digits(text))
        return false;
    if (take(text, 'e')) {
        if (!take(text, '+') && !take(text, '-'))
            return false;
        if (!digits(text))
            return false;
    }
    return true;
}

bool signed_real(std::string_view& text) {
    take(text, '-');
    return unsigned_real(text);
}

} // namespace

bool is_result_text(std::string_view text) {
    if (text == "()")
        return true;
    std::string_view rest = text;
    if (take(rest, '(')) {
        if (!signed_real(rest))
            return false;
        if (!take(rest, '+') && !take(rest, '-'))
            return false;
        // The second part has no sign of its own: "(-0-1e-05j)" passes, while "(1+-2j)" fails at
        // the second sign.
        return unsigned_real(rest) && rest == "j)";
    }
    if (!signed_real(rest))
        return false;
    return rest.empty() || rest == "j";
}

bool is_display_after_equals(std::string_view text) {
    return text == "Error" || text == "Div by Zero" || is_result_text(text);
}

} // namespace tavrin::fuzz
