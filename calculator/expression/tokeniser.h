#pragma once

#include <cstddef>
#include <string_view>

#include "calculator/expression/token.h"

namespace tavrin {

// Splits an expression into tokens from left to right, each as long as possible, skipping blanks
// and tabs. Throws GeneralFailure at the first lexical fault: a character outside every token
// (any byte that is not ASCII among them), a decimal integer literal with a leading zero that is
// not all zeros, "0x" without digits, a malformed exponent or a literal directly followed by a
// letter, or a token of more than 4294967295 bytes (all malformed text, where not said); or a
// decimal integer literal of more than DIGIT_LIMIT digits (the digit limit, at the literal).
class Tokeniser {
  public:
    explicit Tokeniser(std::string_view text) : text_(text) {}

    // The next token; TokenKind::end once the text is used up (and on every call after that).
    Token next();

  private:
    Token number();
    Token point_number();
    Token numeral();
    Token name();
    std::size_t skip_digits(std::size_t from) const;
    std::size_t skip_exponent(std::size_t from) const;
    Token literal(TokenKind kind, std::size_t start, std::size_t stop);
    Token token(TokenKind kind, std::size_t start, std::size_t stop);

    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace tavrin
