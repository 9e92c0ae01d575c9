/*
 * Checks how a text is cut into tokens and which texts are refused while being cut. One helper
 * drains a Tokeniser into a vector, and a second renders that vector as a single string, so the
 * tables can state kinds and boundaries together. The refusal and limit tests call the first
 * helper directly, because they need the thrown failure or a token's kind and size. Grammar plays
 * no part here: "2////3" and "1..2" split without complaint although they are no valid
 * expressions.
 */
#include "calculator/expression/tokeniser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/values/failures.h"

namespace tavrin {
namespace {

// Every token of an expression, without the final TokenKind::end.
std::vector<Token> tokenise(std::string_view text) {
    std::vector<Token> tokens;
    Tokeniser tokeniser(text);
    // The end token stops the loop before it is stored, so an empty or blank text gives an empty
    // vector. The whole text is read, which lets a fault behind good tokens surface: "1+007"
    // throws only at its third token.
    for (Token token = tokeniser.next(); token.kind != TokenKind::end; token = tokeniser.next())
        tokens.push_back(token);
    return tokens;
}

// The tokens as "kind:text" for literals and names, and the bare text for operators.
std::string tokens_of(std::string_view text) {
    std::string out;
    for (const Token& token : tokenise(text)) {
        // The blank goes between tokens only, so the string shows where the text was cut: "2***3"
        // becomes "int:2 ** * int:3".
        if (!out.empty())
            out += ' ';
        switch (token.kind) {
        case TokenKind::integer:
            out += "int:";
            break;
        case TokenKind::hexadecimal:
            out += "hex:";
            break;
        case TokenKind::floating:
            out += "float:";
            break;
        case TokenKind::imaginary:
            out += "imag:";
            break;
        case TokenKind::numeral:
            out += "numeral:";
            break;
        case TokenKind::name:
            out += "name:";
            break;
        // Operators, parentheses and the point get no prefix, so for them the tables compare the
        // text and not the kind. A kind added without a case of its own lands here too.
        default:
            break;
        }
        out += token.text();
    }
    return out;
}

struct Lexed {
    std::string text;
    std::string tokens;
};

TEST(Tokeniser, SplitsEveryKindOfToken) {
    // Leading zeros count against a literal only if it ends as a decimal integer with a nonzero
    // digit: "00", "007.5" and "007j" pass, while "007" is refused in a later test.
    const std::vector<Lexed> cases = {
        {"0", "int:0"},
        {"00", "int:00"},
        {"17", "int:17"},
        {"0x15", "hex:0x15"},
        {"0x1f", "hex:0x1f"},
        {"0x0A", "hex:0x0A"},
        {"5.", "float:5."},
        {"5.25", "float:5.25"},
        {".5", "float:.5"},
        {"1e+16", "float:1e+16"},
        {"1e-05", "float:1e-05"},
        {"1e5", "float:1e5"},
        {"1.e5", "float:1.e5"},
        {".5e3", "float:.5e3"},
        {"05.", "float:05."},
        {"007.5", "float:007.5"},
        {"007e1", "float:007e1"},
        {"0j", "imag:0j"},
        {"007j", "imag:007j"},
        {"5.j", "imag:5.j"},
        {"1e5j", "imag:1e5j"},
        {"1.5e-3j", "imag:1.5e-3j"},
        {".5j", "imag:.5j"},
        {"'2.25'", "numeral:'2.25'"},
        {"'007.50'", "numeral:'007.50'"},
        {"Fraction", "name:Fraction"},
        {"x2y", "name:x2y"},
        {"** // + - * / % ^ ( ) .", "** // + - * / % ^ ( ) ."},
        {"2^4.**3", "int:2 ^ float:4. ** int:3"},
        {"2***3", "int:2 ** * int:3"},
        {"2////3", "int:2 // // int:3"},
        {"2 * * 3", "int:2 * * int:3"},
        {" \t1 +\t2 \t", "int:1 + int:2"},
        {"", ""},
        {" \t ", ""},
    };
    for (const Lexed& c : cases)
        EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

// Each token is as long as possible, so a point before a digit starts a floating literal.
TEST(Tokeniser, LongestTokenDecidesBetweenPointAndLiteral) {
    // In "1.2.3" the first literal takes "1.2"; a second point cannot continue it, but a digit
    // follows, so ".3" starts a new literal. In ".e5" no digit follows the point, so it stands
    // alone.
    const std::vector<Lexed> cases = {
        {"1..2", "float:1. float:.2"},
        {"1.2.3", "float:1.2 float:.3"},
        {"Fraction('2.3').141592653589793",
         "name:Fraction ( numeral:'2.3' ) float:.141592653589793"},
        {"2..x", "float:2. . name:x"},
        {"2 .x", "int:2 . name:x"},
        {"x.5", "name:x float:.5"},
        {".e5", ". name:e5"},
        {"1e5.5", "float:1e5 float:.5"},
        {"0x1.5", "hex:0x1 float:.5"},
        {"1j2", "imag:1j int:2"},
        {"math.sqrt(2)math.sqrt(2)",
         "name:math . name:sqrt ( int:2 ) name:math . name:sqrt ( int:2 )"},
        {"'2.5''3.5'", "numeral:'2.5' numeral:'3.5'"},
        {"2'3.5'", "int:2 numeral:'3.5'"},
    };
    for (const Lexed& c : cases)
        EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

TEST(Tokeniser, RefusesMalformedText) {
    // Two entries depend on how they are spelt. The bytes before "4" are a separate string
    // literal, since a hexadecimal escape would swallow that digit. The text with a zero byte is
    // given its length, since otherwise it would end at that byte and be the valid "1".
    const std::vector<std::string> cases = {
        // leading zeros in a decimal integer literal
        "007",
        "05",
        "1+007",
        "00100",
        // "0x" without hexadecimal digits; only a lowercase "x" makes a hexadecimal literal
        "0x",
        "0x+1",
        "0xg",
        "0X15",
        // a literal directly followed by a letter that does not belong to it
        "5x",
        "2math.sqrt(2)",
        "0x1g",
        "0x15j",
        "1jj",
        "2jx",
        "5.x",
        ".5x",
        "1if",
        "0o7",
        "0b1",
        "1E5",
        "1J",
        "1e5e5",
        // an exponent without digits
        "1e",
        "1e+",
        "1e-",
        "1.5e",
        "1.e",
        ".5e",
        "1ex",
        "1e+x",
        "1e j",
        // characters outside every token
        "0_1",
        "1_000",
        "a_b",
        "1,2",
        "#",
        "$",
        "x=1",
        "2\n",
        "2\r",
        "2\f",
        "\"2.5\"",
        "\xE2\x88\x9A"
        "4",
        "\xC3\xA9",
        "\x80",
        "\xFF",
        std::string("1\0", 2),
        // quoted numerals: digits, point, digits, between single quotes
        "'2'",
        "'2.'",
        "'.5'",
        "'2.5",
        "'2.5x'",
        "' 2.5'",
        "''",
        "'",
    };
    for (const std::string& text : cases)
        EXPECT_THROW(tokenise(text), GeneralFailure) << text;
}

TEST(Tokeniser, LimitsDecimalIntegerLiteralsTo4300Digits) {
    // One digit and 4299 zeros make 4300 digits, the longest literal accepted; one more "0" makes
    // 4301.
    const std::string most = "1" + std::string(4299, '0');
    ASSERT_EQ(tokenise(most).size(), 1u);
    EXPECT_EQ(tokenise(most)[0].size, 4300u);
    try {
        tokenise("1+" + most + "0");
        ADD_FAILURE() << "a literal of 4301 digits was taken";
    } catch (const GeneralFailure& failure) {
        // The reason is compared because malformed text throws the same type.
        EXPECT_EQ(failure.reason(), FailureReason::digit_limit);
    }
    // Zeros alone are a valid integer, as "00" shows, so it is the length that gets this one
    // refused.
    EXPECT_THROW(tokenise(std::string(4301, '0')), GeneralFailure);
    // The limit is one of decimal integer literals only.
    EXPECT_EQ(tokenise("0x" + std::string(5000, '1'))[0].kind, TokenKind::hexadecimal);
    // Each of these has 4301 digits before the character that makes it something other than an
    // integer, so the limit can apply only once the literal's kind is known.
    EXPECT_EQ(tokenise(most + "0.")[0].kind, TokenKind::floating);
    EXPECT_EQ(tokenise(most + "0j")[0].kind, TokenKind::imaginary);
    EXPECT_EQ(tokenise("'" + most + "0.5'")[0].kind, TokenKind::numeral);
}

} // namespace
} // namespace tavrin
