#include "calculator/engine/rewrite_display_text.h"

#include <array>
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

// What a "^" that the display text itself holds becomes: "^" followed by anything but a literal
// is malformed, so only the runs of squares below can ever make a power of it.
constexpr std::string_view doubled_tight_power = "^^";
static_assert(doubled_tight_power.substr(0, 1) == spelling::tight_power &&
              doubled_tight_power.substr(1) == spelling::tight_power);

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

// A run of "x²" that starts at `at`: n squares in a row are one power, 2 ** n, of the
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

// How a keypad symbol is replaced.
enum class Replacement {
    fixed,      // always by the same text
    pi,         // by the digits of pi, unless a digit touches it (`pi_touches_digit`)
    square_run, // a run of them at once (`square_run`)
};

struct KeypadSymbol {
    std::string_view symbol;
    Replacement replacement;
    std::string_view fixed_text; // the text of a `fixed` replacement
};

// Every symbol that the first scan replaces. No symbol begins another, so their order does not
// matter; the prefilter below is made from this table too.
constexpr std::array KEYPAD_SYMBOLS{
    KeypadSymbol{times_sign, Replacement::fixed, spelling::multiply},
    KeypadSymbol{division_sign, Replacement::fixed, spelling::divide},
    KeypadSymbol{pi_sign, Replacement::pi, {}},
    KeypadSymbol{spelling::tight_power, Replacement::fixed, doubled_tight_power},
    KeypadSymbol{square_key, Replacement::square_run, {}},
};

constexpr bool no_symbol_begins_another() {
    for (const KeypadSymbol& a : KEYPAD_SYMBOLS)
        for (const KeypadSymbol& b : KEYPAD_SYMBOLS)
            if (&a != &b && b.symbol.substr(0, a.symbol.size()) == a.symbol)
                return false;
    return true;
}
static_assert(no_symbol_begins_another());

// A fixed replacement holds no digit, point or "x": it can neither join a number, nor start a run
// of squares, nor end a root's match differently from the symbol it replaces.
constexpr bool fixed_texts_join_nothing() {
    for (const KeypadSymbol& entry : KEYPAD_SYMBOLS)
        if (entry.replacement == Replacement::fixed &&
            entry.fixed_text.find_first_of("0123456789.x") != std::string_view::npos)
            return false;
    return true;
}
static_assert(fixed_texts_join_nothing());

// The quick prefilter of the first scan: whether a byte is the first byte of a keypad symbol.
constexpr std::array<bool, 256> SYMBOL_FIRST_BYTES = [] {
    std::array<bool, 256> first{};
    for (const KeypadSymbol& entry : KEYPAD_SYMBOLS)
        first[static_cast<unsigned char>(entry.symbol.front())] = true;
    return first;
}();

bool may_begin_symbol(char c) {
    return SYMBOL_FIRST_BYTES[static_cast<unsigned char>(c)];
}

// The keypad symbol at `at`, or nullptr.
const KeypadSymbol* symbol_at(std::string_view text, std::size_t at) {
    for (const KeypadSymbol& entry : KEYPAD_SYMBOLS)
        if (has_at(text, at, entry.symbol))
            return &entry;
    return nullptr;
}

// The first scan: the keypad symbols of KEYPAD_SYMBOLS (×, ÷, π, the display's own ^ and runs of
// x²). None of these replacements makes or breaks a match of another: "×", "÷" and "^" become no
// digit and no "x²", "π" only digits and a point. The rewriting's rules put roots before the runs
// of squares, yet replacing the runs first changes no root: they only yield "**" or "^" and
// digits, which a root's match could never have taken in ("x" ends it just as "*" and "^" do).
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
        const KeypadSymbol* entry = symbol_at(text, i);
        if (entry == nullptr) {
            ++i;
            continue;
        }
        std::string_view replacement = entry->fixed_text;
        std::size_t length = entry->symbol.size();
        if (entry->replacement == Replacement::pi) {
            replacement = pi_touches_digit(text, i) ? pi_sign : spelling::pi_digits;
        } else if (entry->replacement == Replacement::square_run) {
            length = square_run(text, i, squares) - i;
            if (squares.empty()) {
                i += length; // the run stays as it is
                continue;
            }
            replacement = squares;
        }
        out.append(text, copied, i - copied);
        out += replacement;
        i += length;
        copied = i;
    }
    out.append(text, copied);
    return out;
}

// A number at the start of a run of digits: "\d+\.\d+" (which becomes a Fraction) before "\d+"
// (which stays), each run as long as possible. Returns the position after the match.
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

// The second scan: roots and numbers. A root's match is "√", digits, at most one ".", digits;
// `append_number` then converts the number inside it as a text of its own, since the parentheses
// around it are neither digits nor points. Outside roots, every run of digits is handed to
// `append_number`.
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
                out += spelling::point; // a point with no digit after it, which stays as it is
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
