#pragma once

#include <cstddef>

namespace tavrin {

// The most decimal digits that a conversion between decimal text and an integer handles: an
// integer literal, each digit run of a decimal numeral, the text of an integer result.
inline constexpr std::size_t DIGIT_LIMIT = 4300;

} // namespace tavrin
