#pragma once

#include <string_view>

// How the intermediate language, the text the display is rewritten into before it is evaluated,
// spells its operators, calls and constants: the one place for the rewriting of the display
// (which writes them) and the expression language (which reads them).
namespace tavrin::spelling {

inline constexpr std::string_view plus = "+";
inline constexpr std::string_view minus = "-";
inline constexpr std::string_view multiply = "*";
inline constexpr std::string_view divide = "/";
inline constexpr std::string_view modulo = "%";
inline constexpr std::string_view open = "(";
inline constexpr std::string_view close = ")";
inline constexpr std::string_view point = ".";
inline constexpr std::string_view numeral_quote = "'";

// The power of Python, which binds to the unary operators after it: 2 ** -1.
inline constexpr std::string_view power = "**";
// Floored division.
inline constexpr std::string_view floor_division = "//";
// The tight power that a run of squares makes: it binds to the primary before it, so that a power
// of the squared operand applies to the whole square.
inline constexpr std::string_view tight_power = "^";

// The predefined names: Fraction('I.F') is the exact rational of a decimal numeral, math.sqrt(x)
// the square root.
inline constexpr std::string_view fraction_name = "Fraction";
inline constexpr std::string_view math_name = "math";
inline constexpr std::string_view square_root_name = "sqrt";
// The calls as the rewriting writes them, up to their argument, and the end of a fraction's.
inline constexpr std::string_view fraction_call = "Fraction('";
inline constexpr std::string_view fraction_call_end = "')";
inline constexpr std::string_view square_root_call = "math.sqrt(";

static_assert(fraction_call.substr(0, fraction_name.size()) == fraction_name);
static_assert(square_root_call.substr(0, math_name.size()) == math_name);
static_assert(square_root_call.substr(math_name.size() + 1, square_root_name.size()) ==
              square_root_name);

// What pi becomes: the shortest round-trip text of the binary64 nearest to it.
inline constexpr std::string_view pi_digits = "3.141592653589793";

} // namespace tavrin::spelling
