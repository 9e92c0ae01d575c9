#pragma once

#include <optional>
#include <string_view>

namespace tavrin {

// The binary64 value of a number typed into the converter's value field (UTF-8), or std::nullopt
// when the text is not a number. After white space (see unicode_white_space.h) is stripped from
// both ends, the text must be
//   [sign] digits [. [digits]] [exponent]   or   [sign] . digits [exponent]
//   [sign] inf | infinity | nan              (any case)
// with exponent = (e|E) [sign] digits, sign = + or -, and single underscores allowed between two
// digits of a run. Any Unicode decimal digit counts as the ASCII digit of its value. The value is
// the nearest binary64 (ties to even); overflow gives an infinity and underflow a zero, both with
// the numeral's sign. Invalid UTF-8 is not a number. Linear in the length of the text.
std::optional<double> parse_typed_number(std::string_view text);

} // namespace tavrin
