#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

// Rewrites a display text (UTF-8, written with the keypad's symbols) into the expression language,
// as if the steps below were done one after another over the whole text. It takes two
// left-to-right scans, linear in the length of the text: the keypad symbols (steps 1, 2, 3 and 5,
// and a "^" of the text itself) in the first, roots and numbers (steps 4 and 6) in the second,
// which reads the first one's text piece by piece as it is made, so that no text but the result is
// ever held. The result is allocated once (rewritten_capacity).
//   1. "×" becomes "*"            2. "÷" becomes "/"
//   3. "π" becomes 3.141592653589793, except a "π" with an ASCII digit written directly before or
//      after it: that "π" stays in the text, which makes the text malformed, instead of its digits
//      running together with the neighbouring ones
//   4. "√" directly followed by digits, at most one ".", and digits becomes math.sqrt(...)
//   5. a run of n "x²" becomes "**" and the digits of 2 ** n ("x²" alone "**2", "x²x²x²" "**8"):
//      the squares of the operand before them, one after another. A run whose result is raised
//      further, by "××" or by a "x²" after the exponent's point, becomes "^" and those digits
//      instead, a power that binds to the primary before it: 2x²××3 is 2^2**3, (2²)³. A run
//      directly followed by a digit, "π", or a point and either, stays in the text, which makes
//      the text malformed, instead of that number joining its exponent (2x²3 is not 2**23); so
//      does a run whose exponent has more digits than an integer literal may have
//   6. a number with a point and digits on both sides becomes Fraction('I.F'); a run of digits
//      alone stays as it is (leading zeros too), and so does a point with digits on one side only.
// A "^" of the display text itself becomes "^^", which the expression language never accepts, so
// that only a run of squares makes that power. A digit is one of the ASCII digits "0" to "9".
// Every other character passes through unchanged.
std::string rewrite_display_text(std::string_view display_text);

// The most bytes that the rewriting allocates for a byte of a display text: a "π" of two bytes
// becomes Fraction('3.141592653589793'), 29 bytes, and the count of rewritten_capacity gives
// each of its bytes one half of that, rounded up.
inline constexpr double REWRITTEN_BYTES_PER_BYTE = 15.0;

// The bytes that rewrite_display_text(display_text) allocates for its text, at least the rewritten
// text's length: for a display of up to SHORT_DISPLAY_BYTES the most it can grow to
// (REWRITTEN_BYTES_PER_BYTE a byte, at most 60 KB), which spares a short text any count; for a
// longer one, one quick count of the bytes that grow (points and the bytes of "π", "√" and "^"),
// as much as the text needs and no more where it holds none of them. It is what "=" holds in its
// budget for the rewriting.
inline constexpr std::size_t SHORT_DISPLAY_BYTES = 4096;
std::size_t rewritten_capacity(std::string_view display_text);

// rewrite_display_text(display_text), written into a text allocated for `capacity` bytes, at least
// the length of the rewritten text (rewritten_capacity gives it).
std::string rewrite_display_text(std::string_view display_text, std::size_t capacity);

} // namespace tavrin
