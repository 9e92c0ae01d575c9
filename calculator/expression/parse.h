#pragma once

#include <cstddef>
#include <string_view>

#include "calculator/expression/program.h"
#include "calculator/values/values.h"

namespace tavrin {

// How deeply parentheses, prefix signs and powers may nest, counted together: each open
// parenthesis, each sign and each "**" whose operand is not yet complete is one level.
inline constexpr std::size_t max_nesting = 500;

// The work charged for reading each byte of an expression, and for each step of its program:
// making the step, and later running it on values that the step's own operation does not charge
// for (pushing and popping operands, small values made and dropped).
inline constexpr double PARSE_COST_PER_BYTE = 2.0;
inline constexpr double STEP_COST = 100.0;

// The memory that one stored step holds, growth of the program's storage included.
inline constexpr double STEP_BYTES = 2.0 * sizeof(Instruction);

// Tokenises and parses a whole expression into the steps of its evaluation. Throws GeneralFailure
// for any lexical or grammatical fault (an operator without an operand, two operands side by
// side, unbalanced parentheses, an empty text, nesting deeper than max_nesting), and when the
// text's bytes or the program's steps would take `budget` beyond its work or its memory (both
// charged before the text is read and before each step is stored; the program stays held). Takes
// time linear in the length of the text and stops at the first fault; uses no recursion.
// Besides the operators of the language, a ^ n is the power of the primary a by an unsigned
// integer or floating literal n, itself a primary, so that it binds more tightly than any
// operator: 2^2**3 is 64 and -2^2 is -4. The rewriting of the display text writes runs of squares
// this way when their result is raised further.
Program parse(std::string_view text, WorkBudget& budget);

} // namespace tavrin
