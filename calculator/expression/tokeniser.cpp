/*
 * Cuts an expression into tokens on demand: the parser pulls them one by one through next(), which
 * picks a scanner from the first character after blanks. The scanners work out where a token stops
 * with const helpers that return indices, and position_, the state carried between calls, moves
 * once that stop is known. Numeric literals finish in literal(), while operators, names and quoted
 * numerals set position_ themselves. Tokens point into the text without copying it, so the text
 * must outlive them and the program made from them.
 */
#include "calculator/expression/tokeniser.h"

#include <cstdint>

#include "calculator/expression/spelling.h"
#include "calculator/values/values.h"
#include "text/ascii_digit.h"

namespace tavrin {

namespace {

// ASCII classes only: the text is UTF-8 bytes, and no byte outside ASCII belongs to a token.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Digits may be in either case, but the prefix test in number() takes a lower-case x alone: 0X15
// reads as the integer 0 followed by a letter, and fails.
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

Token Tokeniser::next() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t'))
        ++position_;
    // position_ stays at the end here, which is why further calls keep giving the end token.
    if (position_ == text_.size())
        return token(TokenKind::end, position_, position_);
    const std::size_t start = position_;
    const char c = text_[start];
    const bool followed = start + 1 < text_.size();
    const char after = followed ? text_[start + 1] : '\0';
    const std::string_view rest = text_.substr(start);
    if (is_digit(c))
        return number();
    // Must come before the switch, which would make the point a dot token: ".5" is a number,
    // ".sqrt" a dot and then a name.
    if (c == spelling::point.front() && is_digit(after))
        return point_number();
    if (is_letter(c))
        return name();
    if (c == spelling::numeral_quote.front())
        return numeral();

    TokenKind kind;
    std::size_t length = 1;
    switch (c) {
    case spelling::plus.front():
        kind = TokenKind::plus;
        break;
    case spelling::minus.front():
        kind = TokenKind::minus;
        break;
    case spelling::multiply.front():
        // The longer operator is tried first, so "***" gives "**" and then "*".
        kind = rest.starts_with(spelling::power) ? TokenKind::double_star : TokenKind::star;
        length = kind == TokenKind::double_star ? spelling::power.size() : 1;
        break;
    case spelling::divide.front():
        kind =
            rest.starts_with(spelling::floor_division) ? TokenKind::double_slash : TokenKind::slash;
        length = kind == TokenKind::double_slash ? spelling::floor_division.size() : 1;
        break;
    case spelling::modulo.front():
        kind = TokenKind::percent;
        break;
    case spelling::tight_power.front():
        kind = TokenKind::caret;
        break;
    case spelling::open.front():
        kind = TokenKind::open;
        break;
    case spelling::close.front():
        kind = TokenKind::close;
        break;
    case spelling::point.front():
        kind = TokenKind::dot;
        break;
    default:
        // Line breaks land here too, as the loop above skips spaces and tabs only.
        throw GeneralFailure{};
    }
    position_ += length;
    return token(kind, start, position_);
}

// Returns `from` unchanged when no digit stands there; callers compare the two to detect an empty
// run.
std::size_t Tokeniser::skip_digits(std::size_t from) const {
    while (from < text_.size() && is_digit(text_[from]))
        ++from;
    return from;
}

// The end of an exponent "e", optional sign, digits starting at `from` (which holds the "e"), or
// `from` itself when what follows the "e" is not a complete exponent.
std::size_t Tokeniser::skip_exponent(std::size_t from) const {
    std::size_t at = from + 1;
    if (at < text_.size() && (text_[at] == '+' || text_[at] == '-'))
        ++at;
    if (at < text_.size() && is_digit(text_[at]))
        return skip_digits(at);
    return from;
}

Token Tokeniser::token(TokenKind kind, std::size_t start, std::size_t stop) {
    // Checked before the cast below, which would otherwise silently shorten the size to 32 bits.
    if (stop - start > UINT32_MAX)
        throw GeneralFailure{};
    return {text_.data() + start, static_cast<std::uint32_t>(stop - start), kind};
}

// A literal from `start` to `stop`; a letter right after it belongs to no token.
Token Tokeniser::literal(TokenKind kind, std::size_t start, std::size_t stop) {
    if (stop < text_.size() && is_letter(text_[stop]))
        throw GeneralFailure{};
    position_ = stop;
    return token(kind, start, stop);
}

// A literal that begins with a digit: decimal integer, hexadecimal integer, floating (5. 5.25
// 1e5 1.e5) or imaginary (2j 5.j 1e5j).
Token Tokeniser::number() {
    const std::size_t start = position_;
    if (text_[start] == '0' && start + 1 < text_.size() && text_[start + 1] == 'x') {
        std::size_t stop = start + 2;
        while (stop < text_.size() && is_hex_digit(text_[stop]))
            ++stop;
        if (stop == start + 2)
            throw GeneralFailure{};
        return literal(TokenKind::hexadecimal, start, stop);
    }

    const std::size_t digits_end = skip_digits(start);
    std::size_t stop = digits_end;
    TokenKind kind = TokenKind::integer;
    // A point right after the digits is taken into the number even with no digit behind it. "1.e5"
    // runs: digits end at 1, the point moves stop to 2, the exponent to 4.
    if (stop < text_.size() && text_[stop] == spelling::point.front()) {
        stop = skip_digits(stop + 1);
        kind = TokenKind::floating;
    }
    if (stop < text_.size() && text_[stop] == 'e') {
        const std::size_t exponent_end = skip_exponent(stop);
        if (exponent_end == stop)
            throw GeneralFailure{}; // "1e", "1e+": the literal is followed by a letter
        stop = exponent_end;
        kind = TokenKind::floating;
    }
    // Replaces the integer kind, so the digit limit and the leading-zero rule below do not apply:
    // 007j passes where 007 fails.
    if (stop < text_.size() && text_[stop] == 'j') {
        ++stop;
        kind = TokenKind::imaginary;
    }

    if (kind == TokenKind::integer) {
        // Leading zeros count towards the limit. Testing it first also bounds the scan for zeros
        // below.
        if (digits_end - start > DIGIT_LIMIT)
            throw GeneralFailure{FailureReason::digit_limit};
        if (text_[start] == '0') {
            for (std::size_t i = start; i < digits_end; ++i) {
                if (text_[i] != '0')
                    throw GeneralFailure{}; // 007, 05
            }
        }
    }
    return literal(kind, start, stop);
}

// A floating or imaginary literal that begins with a point: .5 .5e3 .5j
Token Tokeniser::point_number() {
    // next() has already seen a digit after the point, so the fraction is never empty.
    const std::size_t start = position_;
    std::size_t stop = skip_digits(start + 1);
    TokenKind kind = TokenKind::floating;
    if (stop < text_.size() && text_[stop] == 'e') {
        const std::size_t exponent_end = skip_exponent(stop);
        if (exponent_end == stop)
            throw GeneralFailure{};
        stop = exponent_end;
    }
    if (stop < text_.size() && text_[stop] == 'j') {
        ++stop;
        kind = TokenKind::imaginary;
    }
    return literal(kind, start, stop);
}

// A quoted decimal numeral: "'", digits, ".", digits, "'".
Token Tokeniser::numeral() {
    const std::size_t start = position_;
    const std::size_t integer_end = skip_digits(start + 1);
    // The bounds test precedes the indexing, as the digits may run to the end of the text. Digits
    // are required on both sides of the point: '.5' and '2.' fail. For '2.25' integer_end is 2,
    // fraction_end 5 and position_ becomes 6.
    if (integer_end == start + 1 || integer_end == text_.size() ||
        text_[integer_end] != spelling::point.front())
        throw GeneralFailure{};
    const std::size_t fraction_end = skip_digits(integer_end + 1);
    if (fraction_end == integer_end + 1 || fraction_end == text_.size() ||
        text_[fraction_end] != spelling::numeral_quote.front())
        throw GeneralFailure{};
    position_ = fraction_end + 1;
    return token(TokenKind::numeral, start, position_);
}

// A letter followed by letters and digits.
Token Tokeniser::name() {
    // Names are not checked against the predefined ones here; "sqrt2" is simply one name.
    const std::size_t start = position_;
    std::size_t stop = start + 1;
    while (stop < text_.size() && (is_letter(text_[stop]) || is_digit(text_[stop])))
        ++stop;
    position_ = stop;
    return token(TokenKind::name, start, stop);
}

} // namespace tavrin
