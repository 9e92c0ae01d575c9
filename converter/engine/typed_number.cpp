#include "converter/engine/typed_number.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "binary64_text/nearest_binary64.h"
#include "text/ascii_digit.h"
#include "text/unicode_decimal_digit.h"
#include "text/unicode_white_space.h"
#include "text/utf8.h"

namespace tavrin {

namespace {

// What an ASCII character may be in a typed number.
enum class AsciiRole : unsigned char { refused, kept, space };

const std::array<AsciiRole, 128> ascii_roles = [] {
    std::array<AsciiRole, 128> roles{};
    for (char32_t c = 0; c < 128; ++c) {
        if (is_unicode_white_space(c))
            roles[c] = AsciiRole::space;
        else if ((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
                 c == U'+' || c == U'-' || c == U'.' || c == U'_')
            roles[c] = AsciiRole::kept;
    }
    return roles;
}();

// The text between the surrounding white space, with every decimal digit replaced by its ASCII
// digit; std::nullopt for invalid UTF-8, white space inside, or a character that can never be part
// of a number (anything but digits, ASCII letters, "+", "-", "." and "_").
std::optional<std::string> ascii_core(std::string_view text) {
    std::string core(text.size(), '\0'); // one character at most per code point
    std::size_t length = 0;
    bool trailing_space = false;
    std::size_t position = 0;
    while (position < text.size()) {
        char32_t c = static_cast<unsigned char>(text[position]);
        bool space = false;
        if (c < 0x80) {
            ++position;
            const AsciiRole role = ascii_roles[c];
            if (role == AsciiRole::refused)
                return std::nullopt;
            space = role == AsciiRole::space;
        } else {
            const std::optional<char32_t> decoded = next_code_point(text, position);
            if (!decoded)
                return std::nullopt;
            c = *decoded;
            space = is_unicode_white_space(c);
            if (!space) {
                const int digit = unicode_digit_value(c);
                if (digit < 0)
                    return std::nullopt;
                c = static_cast<char32_t>(U'0' + digit);
            }
        }
        if (space) {
            trailing_space = length > 0;
            continue;
        }
        if (trailing_space)
            return std::nullopt; // a blank between two parts of the text
        core[length++] = static_cast<char>(c);
    }
    core.resize(length);
    return core;
}

enum class DigitRun { empty, read, malformed };

// Reads a run of digits with single underscores between two digits from `core[position]` on,
// appending the digits to `numeral`. `empty` when no digit stands at `position`, `malformed` when
// an underscore does not stand between two digits.
DigitRun read_digit_run(std::string_view core, std::size_t& position, std::string& numeral) {
    if (position >= core.size() || !is_digit(core[position]))
        return position < core.size() && core[position] == '_' ? DigitRun::malformed
                                                               : DigitRun::empty;
    // Digits are appended a stretch at a time, from one underscore to the next.
    std::size_t stretch = position;
    while (position < core.size()) {
        const char c = core[position];
        if (is_digit(c)) {
            ++position;
        } else if (c == '_') {
            if (position + 1 >= core.size() || !is_digit(core[position + 1]))
                return DigitRun::malformed;
            numeral.append(core.substr(stretch, position - stretch));
            stretch = ++position;
        } else {
            break;
        }
    }
    numeral.append(core.substr(stretch, position - stretch));
    return DigitRun::read;
}

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<double> parse_typed_number(std::string_view text) {
    const std::optional<std::string> core_text = ascii_core(text);
    if (!core_text)
        return std::nullopt;
    std::string_view core = *core_text;

    bool negative = false;
    if (!core.empty() && (core.front() == '+' || core.front() == '-')) {
        negative = core.front() == '-';
        core.remove_prefix(1);
    }
    const double sign = negative ? -1.0 : 1.0;

    if (equals_ignoring_ascii_case(core, "inf") || equals_ignoring_ascii_case(core, "infinity"))
        return sign * std::numeric_limits<double>::infinity();
    if (equals_ignoring_ascii_case(core, "nan"))
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);

    // Rebuild the numeral in plain ASCII, without underscores, as "digits[.digits][e[-]digits]".
    std::string numeral;
    numeral.reserve(core.size() + 1);
    std::size_t position = 0;
    const DigitRun whole = read_digit_run(core, position, numeral);
    if (whole == DigitRun::malformed)
        return std::nullopt;
    if (whole == DigitRun::empty)
        numeral += '0';
    if (position < core.size() && core[position] == '.') {
        ++position;
        numeral += '.';
        const DigitRun fraction = read_digit_run(core, position, numeral);
        if (fraction == DigitRun::malformed)
            return std::nullopt;
        if (fraction == DigitRun::empty) {
            if (whole == DigitRun::empty)
                return std::nullopt; // a point with no digit on either side
            numeral.pop_back();
        }
    } else if (whole == DigitRun::empty) {
        return std::nullopt;
    }
    if (position < core.size() && (core[position] == 'e' || core[position] == 'E')) {
        ++position;
        numeral += 'e';
        if (position < core.size() && (core[position] == '+' || core[position] == '-')) {
            if (core[position] == '-')
                numeral += '-';
            ++position;
        }
        if (read_digit_run(core, position, numeral) != DigitRun::read)
            return std::nullopt;
    }
    if (position != core.size())
        return std::nullopt;

    return sign * nearest_binary64(numeral);
}

} // namespace tavrin
