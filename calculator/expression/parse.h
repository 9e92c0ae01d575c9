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
// Besides the operators of the language, a ^ n is the power of the primary a by an unsigned
// integer or floating literal n, itself a primary, so that it binds more tightly than any
// operator: 2^2**3 is 64 and -2^2 is -4. The rewriting of the display text writes runs of squares
// this way when their result is raised further.
Program parse(std::string_view text);

} // namespace tavrin
