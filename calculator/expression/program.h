#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrin {

// One step of a parsed expression. The steps of a program are in the order of evaluation
// (postfix): operands before their operator, a callee before its argument, the argument before
// the call.
enum class Step : std::uint8_t {
    integer,               // push the decimal integer literal `text`
    hexadecimal,           // push the hexadecimal literal `text` ("0x..")
    floating,              // push the floating literal `text`
    imaginary,             // push the imaginary literal `text` ("..j")
    numeral,               // push the quoted numeral `text` ("'I.F'")
    name,                  // push the value of the name `text`
    empty_group,           // push the empty pair "()"
    member,                // replace the top by its member `text`
    call,                  // pop the argument, then call the callee below it
    call_without_argument, // call the top with no argument
    negate,                // -a
    unary_plus,            // +a
    add,                   // a + b, b on top
    subtract,              // a - b
    multiply,              // a * b
    divide,                // a / b
    floor_divide,          // a // b
    remainder,             // a % b
    power,                 // a ** b
};

// Sixteen bytes: a long text makes a long program.
struct Instruction {
    const char* start = nullptr; // the token of a literal, name or member; empty otherwise
    std::uint32_t size = 0;
    Step step = Step::empty_group;

    std::string_view text() const { return {start, size}; }
};

// A parsed expression: views into the text it was parsed from, which must outlive it.
using Program = std::vector<Instruction>;

} // namespace tavrin
