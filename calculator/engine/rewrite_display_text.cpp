#include "calculator/engine/rewrite_display_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <gmpxx.h>

#include "calculator/expression/spelling.h"
#include "calculator/values/values.h"
#include "text/ascii_digit.h"

namespace tavrin {

namespace {

constexpr std::string_view times_sign = "×";
constexpr std::string_view division_sign = "÷";
constexpr std::string_view pi_sign = "π";
constexpr std::string_view root_sign = "√";
constexpr std::string_view square_key = "x²";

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
// 0xC3, "π" with 0xCF, "x²" with "x"), or is a "^" of the display text itself.
bool may_begin_symbol(char c) {
    return c == '\xC3' || c == '\xCF' || c == 'x' || c == spelling::tight_power.front();
}

// A "^" that the display text itself holds is doubled: "^" followed by anything but a literal is
// malformed, so only the runs of squares below can ever make a power of it.
constexpr std::string_view display_caret = "^^";
static_assert(display_caret.substr(1) == spelling::tight_power);

// Whether a digit, "π" (whose digits it becomes) or a point and one of these begins at `at`:
// after a run of squares, their digits would run together with its exponent.
bool number_begins_at(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '.')
        ++at;
    return at < text.size() && (is_digit(text[at]) || has_at(text, at, pi_sign));
}

// The decimal digits of 2 ** squares, or nothing when they are more than an integer literal may
// have (the run is then left in the text, which makes it malformed, as such a literal does).
std::string square_run_exponent(std::size_t squares) {
    if (squares < 64)
        return std::to_string(std::uint64_t{1} << squares);
    if (squares > 4 * DIGIT_LIMIT) // 2 ** squares has more digits than that
        return {};
    mpz_class exponent;
    mpz_ui_pow_ui(exponent.get_mpz_t(), 2, squares);
    std::string digits = exponent.get_str();
    return digits.size() <= DIGIT_LIMIT ? digits : std::string();
}

// Step 5 at a run of "x²" that starts at `at`: n squares in a row are one power, 2 ** n, of the
// operand before them, which is written "**" and that exponent, as "x²" alone is "**2". A power
// of the result ("××", or "x²" after the exponent's point) must apply to the squared operand, not
// to the exponent: such a run is written "^" and the exponent, the power that binds to the primary
// before it. A run directly followed by a number (a digit, π, or a point and either) stays in the
// text and leaves it malformed, instead of that number joining its exponent. Returns the position
// after the run; `replacement` is empty when the run stays.
std::size_t square_run(std::string_view text, std::size_t at, std::string& replacement) {
    std::size_t squares = 0;
    for (; has_at(text, at, square_key); at += square_key.size())
        ++squares;
    replacement.clear();
    if (number_begins_at(text, at))
        return at;
    const std::string exponent = square_run_exponent(squares);
    if (exponent.empty())
        return at;
    const std::size_t next = at < text.size() && text[at] == '.' ? at + 1 : at;
    const bool raised_further =
        (has_at(text, next, times_sign) && has_at(text, next + times_sign.size(), times_sign)) ||
        has_at(text, next, square_key);
    replacement += raised_further ? spelling::tight_power : spelling::power;
    replacement += exponent;
    return at;
}

// Steps 1, 2, 3 and 5. None of them makes or breaks a match of another: steps 1 and 2 produce no
// digit and no "x²", step 3 only digits and a point, step 5 happens after the root step in the
// real order but only yields "**" or "^" and digits, which a root's match could never have taken
// in ("x" ends it just as "*" and "^" do).
std::string replace_symbols(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::string squares;    // the replacement of a run of squares
    std::size_t copied = 0; // text before this position is in `out` already
    for (std::size_t i = 0; i < text.size();) {
        if (!may_begin_symbol(text[i])) {
            ++i;
            continue;
        }
        std::string_view replacement;
        std::size_t length = 0;
        if (has_at(text, i, times_sign)) {
            replacement = spelling::multiply;
            length = times_sign.size();
        } else if (has_at(text, i, division_sign)) {
            replacement = spelling::divide;
            length = division_sign.size();
        } else if (has_at(text, i, pi_sign)) {
            replacement = pi_touches_digit(text, i) ? pi_sign : spelling::pi_digits;
            length = pi_sign.size();
        } else if (text[i] == spelling::tight_power.front()) {
            replacement = display_caret;
            length = 1;
        } else if (has_at(text, i, square_key)) {
            length = square_run(text, i, squares) - i;
            if (squares.empty()) {
                i += length; // the run stays as it is
                continue;
            }
            replacement = squares;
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
        out += spelling::fraction_call;
        out += text.substr(start, end - start);
        out += spelling::fraction_call_end;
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
            out += spelling::square_root_call;
            if (append_number(out, text, digits) < end)
                out += spelling::point; // a point with no digit after it, which step 6 leaves alone
            out += spelling::close;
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
