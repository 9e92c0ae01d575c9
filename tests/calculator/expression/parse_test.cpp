#include "calculator/expression/parse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "calculator/values/failures.h"
#include "tests/support/repeated_text.h"

namespace tavrin {
namespace {

// The program of a text, parsed with a budget of its own.
Program parse(std::string_view text) {
    WorkBudget budget;
    return parse(text, budget);
}

// Why parsing a text fails ("malformed text", "nesting limit", ...), or "parsed".
std::string refusal_of(std::string_view text) {
    try {
        parse(text);
        return "parsed";
    } catch (const GeneralFailure& failure) {
        return reason_name(failure.reason());
    }
}

// The steps of a parsed expression in evaluation order: literals and names as written, members
// as ".name", signs as "neg" and "pos", calls as "call" and "call()", the empty pair as "()".
std::string steps_of(std::string_view text) {
    std::string out;
    for (const Instruction& instruction : parse(text)) {
        if (!out.empty())
            out += ' ';
        switch (instruction.step) {
        case Step::member:
            out += '.';
            out += instruction.text();
            break;
        case Step::empty_group:
            out += "()";
            break;
        case Step::call:
            out += "call";
            break;
        case Step::call_without_argument:
            out += "call()";
            break;
        case Step::negate:
            out += "neg";
            break;
        case Step::unary_plus:
            out += "pos";
            break;
        case Step::add:
            out += '+';
            break;
        case Step::subtract:
            out += '-';
            break;
        case Step::multiply:
            out += '*';
            break;
        case Step::divide:
            out += '/';
            break;
        case Step::floor_divide:
            out += "//";
            break;
        case Step::remainder:
            out += '%';
            break;
        case Step::power:
            out += "**";
            break;
        default:
            out += instruction.text();
            break;
        }
    }
    return out;
}

struct Parsed {
    std::string text;
    std::string steps;
};

TEST(Parse, FiveLevelsOfPrecedence) {
    const std::vector<Parsed> cases = {
        {"1 + 2", "1 2 +"},
        {"1-2-3", "1 2 - 3 -"},
        {"1+2*3", "1 2 3 * +"},
        {"1*2+3", "1 2 * 3 +"},
        {"2+5%3", "2 5 3 % +"},
        {"8/4//2%3*5", "8 4 / 2 // 3 % 5 *"},
        {"(1+2)*3", "1 2 + 3 *"},
        {"--2", "2 neg neg"},
        {"-+-2", "2 neg pos neg"},
        {"-7%3", "7 neg 3 %"},
        {"-2+3", "2 neg 3 +"},
        {"-2**2", "2 2 ** neg"},
        {"2**-1", "2 1 neg **"},
        {"2**-2**2", "2 2 2 ** neg **"},
        {"2**2**3", "2 2 3 ** **"},
        {"2**-2*3", "2 2 neg ** 3 *"},
        {"2*3**2", "2 3 2 ** *"},
        {"(-2)**2", "2 neg 2 **"},
        {"2*-3", "2 3 neg *"},
        {"2--3", "2 3 neg -"},
        {"2**+-3", "2 3 neg pos **"},
        {"((1+2)*(3+4)-5)/(6+7)*Fraction('8.5')",
         "1 2 + 3 4 + * 5 - 6 7 + / Fraction '8.5' call *"},
    };
    for (const Parsed& c : cases)
        EXPECT_EQ(steps_of(c.text), c.steps) << c.text;
}

// a ^ n powers the primary a by the literal n at once: it binds more tightly than "**" and the
// signs, on either side of "**", and the result is a primary again.
TEST(Parse, APowerOfAPrimaryByALiteral) {
    const std::vector<Parsed> cases = {
        {"2^8", "2 8 **"},
        {"2^2**3", "2 2 ** 3 **"},
        {"2^2**-1", "2 2 ** 1 neg **"},
        {"2**3^2", "2 3 2 ** **"},
        {"2**3^2**2", "2 3 2 ** 2 ** **"},
        {"-2^2", "2 2 ** neg"},
        {"-2^2**3", "2 2 ** 3 ** neg"},
        {"2^2.**3", "2 2. ** 3 **"},
        {"2^2.^2**3", "2 2. ** 2 ** 3 **"},
        {"(1+2)^2**2", "1 2 + 2 ** 2 **"},
        {"math.sqrt(2)^4", "math .sqrt 2 call 4 **"},
        {"0x15^2**2", "0x15 2 ** 2 **"},
        {"2^2(3)", "2 2 ** 3 call"},
        {"2 ^ 2*3", "2 2 ** 3 *"},
    };
    for (const Parsed& c : cases)
        EXPECT_EQ(steps_of(c.text), c.steps) << c.text;
}

// Calls and members bind tighter than powers and signs, and apply to any primary.
TEST(Parse, CallsMembersAndTheEmptyPair) {
    const std::vector<Parsed> cases = {
        {"math.sqrt(2)", "math .sqrt 2 call"},
        {"math . sqrt ( 2 )", "math .sqrt 2 call"},
        {"Fraction('1.5')", "Fraction '1.5' call"},
        {"Fraction ( '2.5' )", "Fraction '2.5' call"},
        {"Fraction('1.5')(2)", "Fraction '1.5' call 2 call"},
        {"2(3)", "2 3 call"},
        {"(1+2)(1/0)", "1 2 + 1 0 / call"},
        {"-x.y(3)**2", "x .y 3 call 2 ** neg"},
        {"2**x(3)", "2 x 3 call **"},
        {"2 .x", "2 .x"},
        {"2..x", "2. .x"},
        {"1e5.x", "1e5 .x"},
        {"x.y.z", "x .y .z"},
        {"()", "()"},
        {"( )", "()"},
        {"(())", "()"},
        {"()+()", "() () +"},
        {"()*2", "() 2 *"},
        {"f()", "f call()"},
        {"3()", "3 call()"},
        {"()()", "() call()"},
        {"math.sqrt(())", "math .sqrt () call"},
        {"-()", "() neg"},
    };
    for (const Parsed& c : cases)
        EXPECT_EQ(steps_of(c.text), c.steps) << c.text;
}

TEST(Parse, RefusesMalformedText) {
    const std::vector<std::string> cases = {
        // empty
        "",
        " ",
        "\t",
        // two operands side by side
        "1 2",
        "(2)3",
        "()3",
        "2 x",
        "math.sqrt(2)math.sqrt(2)",
        "Fraction('2.3').141592653589793",
        "1..2",
        "1.2.3",
        "'2.5''3.5'",
        "x'2.5'",
        "Div by Zero",
        "1j2",
        "2 'Fraction'",
        // an operator without an operand
        "1/0+",
        "+",
        "-",
        "--",
        "2+",
        "*2",
        "2**",
        "2***3",
        "2////3",
        "2 * * 3",
        "2*/3",
        "(*2)",
        "(-)",
        "(+)",
        "1+()+",
        "%",
        "2%%3",
        // "^" follows a primary and takes an unsigned integer or floating literal
        "^2",
        "(^2)",
        "2+^2",
        "2^",
        "2^-2",
        "2^(2)",
        "2^x",
        "2^2j",
        "2^0x10",
        "2^^2",
        "2^'2.5'",
        // a member needs a primary before the point and a name after it
        ".",
        ".e5",
        "x.",
        "x.(2)",
        "x..y",
        "x.2",
        "2.x",
        "(1).",
        ".x",
        // unbalanced parentheses
        "(",
        ")",
        "(1+2",
        "1+2)",
        "())",
        "(()",
        ")(",
        "2(",
        "2)(",
        "f(1",
        "(1+2, 1+2)",
        // lexical faults
        "5x",
        "007",
        "0x",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(refusal_of(text), "malformed text") << text;
    // A decimal integer literal of more than 4300 digits is refused while the text is read.
    EXPECT_EQ(refusal_of("1/0+" + std::string(4301, '1')), "digit limit");
}

// Parentheses, signs and powers nest up to max_nesting levels counted together.
TEST(Parse, NestingUpToTheLimit) {
    const std::size_t n = max_nesting;
    const std::vector<std::string> accepted = {
        repeat("(", n) + "1" + repeat(")", n),
        repeat("-", n) + "1",
        repeat("2**", n) + "2",
        repeat("(-", n / 2) + "1" + repeat(")", n / 2),
        repeat("f(", n) + "1" + repeat(")", n),
        repeat("(", n - 1) + "()" + repeat(")", n - 1),
        repeat("-2**", n / 2) + "2",
        // sums and products do not nest, however long
        repeat("1+", 100000) + "1",
        repeat("-1*", 100000) + "1",
        repeat("(1)-", 100000) + "1",
    };
    for (const std::string& text : accepted)
        EXPECT_NO_THROW(parse(text)) << text.substr(0, 40);

    const std::vector<std::string> refused = {
        repeat("(", n + 1) + "1" + repeat(")", n + 1),
        repeat("-", n + 1) + "1",
        repeat("2**", n + 1) + "2",
        repeat("(-", n / 2) + "-1" + repeat(")", n / 2),
        repeat("f(", n + 1) + "1" + repeat(")", n + 1),
        repeat("(", n) + "()" + repeat(")", n),
        repeat("(", 1000000),
        repeat("-", 1000000) + "1",
    };
    for (const std::string& text : refused)
        EXPECT_EQ(refusal_of(text), "nesting limit") << text.substr(0, 40);
}

// Any bytes at all parse or fail with the general failure; nothing else escapes.
TEST(Parse, ArbitraryBytesParseOrFailCleanly) {
    const std::string pieces[] = {"(",
                                  ")",
                                  "-",
                                  "+",
                                  "*",
                                  "**",
                                  "/",
                                  "//",
                                  "%",
                                  ".",
                                  "1",
                                  "0",
                                  "0x",
                                  "e",
                                  "j",
                                  "'",
                                  "'1.5'",
                                  " ",
                                  "x",
                                  "Fraction",
                                  "math.sqrt(",
                                  "()",
                                  "\xE2\x88\x9A",
                                  "5."};
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            if (random() % 8 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % std::size(pieces)];
        }
        try {
            parse(text);
        } catch (const GeneralFailure&) {
        }
    }
}

} // namespace
} // namespace tavrin
