#include "calculator/engine/rewrite_display_text.h"

#include <cstddef>

namespace tavrin {

namespace {

constexpr std::string_view times_sign = "×";
constexpr std::string_view division_sign = "÷";
constexpr std::string_view pi_sign = "π";
constexpr std::string_view root_sign = "√";
constexpr std::string_view square_key = "x²";
// The shortest round-trip text of the binary64 nearest to pi.
constexpr std::string_view pi_digits = "3.141592653589793";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool has_at(std::string_view text, std::size_t at, std::string_view piece) {
    return text.size() - at >= piece.size() && text.compare(at, piece.size(), piece) == 0;
}

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

// Whether the "π" at `at` has an ASCII digit directly before or after it, whose digits its own
// would run together with.
bool pi_touches_digit(std::string_view text, std::size_t at) {
    const std::size_t after = at + pi_sign.size();
    if (after < text.size() && is_digit(text[after]))
        return true;
    return at > 0 && is_digit(text[at - 1]);
}

// Whether a byte may begin one of the symbols of steps 1, 2, 3 and 5 ("×" and "÷" begin with
// 0xC3, "π" with 0xCF, "x²" with "x").
bool may_begin_symbol(char c) {
    return c == '\xC3' || c == '\xCF' || c == 'x';
}

// Steps 1, 2, 3 and 5. None of them makes or breaks a match of another: steps 1 and 2 produce no
// digit and no "x²", step 3 only digits and a point, step 5 happens after the root step in the
// real order but only yields "**2", which a root's match could never have taken in ("x" ends it
// just as "*" does).
std::string replace_symbols(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t copied = 0; // text before this position is in `out` already
    for (std::size_t i = 0; i < text.size();) {
        if (!may_begin_symbol(text[i])) {
            ++i;
            continue;
        }
        std::string_view replacement;
        std::size_t length = 0;
        if (has_at(text, i, times_sign)) {
            replacement = "*";
            length = times_sign.size();
        } else if (has_at(text, i, division_sign)) {
            replacement = "/";
            length = division_sign.size();
        } else if (has_at(text, i, pi_sign)) {
            replacement = pi_touches_digit(text, i) ? pi_sign : pi_digits;
            length = pi_sign.size();
        } else if (has_at(text, i, square_key)) {
            replacement = "**2";
            length = square_key.size();
        } else {
            ++i;
            continue;
        }
        out.append(text, copied, i - copied);
        out += replacement;
        i += length;
        copied = i;
    }
    out.append(text, copied);
    return out;
}

// Step 6 at the start of a run of digits: "\d+\.\d+" before "\d+", each run as long as possible.
// Returns the position after the match.
std::size_t append_number(std::string& out, std::string_view text, std::size_t start) {
    const std::size_t integer_end = skip_digits(text, start);
    if (integer_end + 1 < text.size() && text[integer_end] == '.' &&
        is_digit(text[integer_end + 1])) {
        const std::size_t end = skip_digits(text, integer_end + 1);
        out += "Fraction('";
        out += text.substr(start, end - start);
        out += "')";
        return end;
    }
    out += text.substr(start, integer_end - start);
    return integer_end;
}

// Steps 4 and 6 in one scan. A root's match is "√", digits, at most one ".", digits; step 6 then
// converts the number inside it as a text of its own, since the parentheses around it are neither
// digits nor points. Outside roots, every run of digits is handed to step 6.
std::string replace_roots_and_numbers(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 32);
    std::size_t copied = 0; // text before this position is in `out` already
    for (std::size_t i = 0; i < text.size();) {
        if (is_digit(text[i])) {
            out.append(text, copied, i - copied);
            i = append_number(out, text, i);
            copied = i;
            continue;
        }
        const std::size_t digits = i + root_sign.size();
        if (text[i] == root_sign.front() && has_at(text, i, root_sign) && digits < text.size() &&
            is_digit(text[digits])) {
            std::size_t end = skip_digits(text, digits);
            if (end < text.size() && text[end] == '.')
                end = skip_digits(text, end + 1);
            out.append(text, copied, i - copied);
            out += "math.sqrt(";
            if (append_number(out, text, digits) < end)
                out += '.'; // a point with no digit after it, which step 6 leaves alone
            out += ')';
            i = end;
            copied = i;
            continue;
        }
        ++i;
    }
    out.append(text, copied);
    return out;
}

} // namespace

std::string rewrite_display_text(std::string_view display_text) {
    return replace_roots_and_numbers(replace_symbols(display_text));
}

} // namespace tavrin
