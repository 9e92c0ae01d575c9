#pragma once

#include <cstddef>
#include <string_view>

#include "calculator/expression/program.h"

namespace tavrin {

// How deeply parentheses, prefix signs and powers may nest, counted together: each open
// parenthesis, each sign and each "**" whose operand is not yet complete is one level.
inline constexpr std::size_t max_nesting = 500;

// Tokenises and parses a whole expression into the steps of its evaluation. Throws GeneralFailure
// for any lexical or grammatical fault (an operator without an operand, two operands side by
// side, unbalanced parentheses, an empty text, nesting deeper than max_nesting). Takes time
// linear in the length of the text and stops at the first fault; uses no recursion.
Program parse(std::string_view text);

} // namespace tavrin
