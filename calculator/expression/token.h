#pragma once

#include <cstdint>
#include <string_view>

namespace tavrin {

// The kinds of token of the expression language.
enum class TokenKind : std::uint8_t {
    integer,      // 17, 0, 00
    hexadecimal,  // 0x15
    floating,     // 5. 5.25 .5 1e-05 1.e5
    imaginary,    // 2j 5.j 1e5j
    numeral,      // '2.25' (only the argument of Fraction means something)
    name,         // Fraction, math, sqrt, x
    plus,         // +
    minus,        // -
    star,         // *
    slash,        // /
    double_slash, // //
    percent,      // %
    double_star,  // **
    caret,        // ^ (a power that binds to the primary before it)
    open,         // (
    close,        // )
    dot,          // .
    end,          // after the last token
};

// The spellings of the operators and names are in calculator/expression/spelling.h.

// One token: its kind and its text, a view into the expression (quotes included for a numeral,
// the "0x" for a hexadecimal literal, the "j" for an imaginary literal). Sixteen bytes, so that it
// travels in registers.
struct Token {
    const char* start = nullptr;
    std::uint32_t size = 0;
    TokenKind kind = TokenKind::end;

    std::string_view text() const { return {start, size}; }
};

} // namespace tavrin
