#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

namespace tavrin {

// Why a computation failed. Only zero_division is the zero-division failure; every other reason
// is the general failure. The calculator turns a reason into its display text in one place
// (calculator/engine/display_result.h).
enum class FailureReason : std::uint8_t {
    malformed_text,       // a lexical or grammatical fault of the expression, or an empty one
    nesting_limit,        // parentheses, signs and powers nested deeper than the parser takes
    digit_limit,          // more than 4300 digits between decimal text and an integer
    exact_size_limit,     // an exact result larger than the largest one computed (9 ** 9 ** 9)
    work_budget,          // more work than one evaluation may spend
    memory_budget,        // more memory than one evaluation may hold
    overflow,             // a conversion to binary64, a power or a decimal quotient out of range
    unsupported_operand,  // an operation, a sign or a call that the operand's kind does not take
    unknown_name,         // a name, or a member of math, that is not predefined
    not_callable,         // a call of anything but Fraction('I.F') and math.sqrt(...)
    negative_square_root, // the square root of a negative number
    zero_division,        // a division, floor division or remainder by zero, or 0 ** -n
};

// A short English name of the reason ("digit limit"), for messages and test output.
const char* reason_name(FailureReason reason) noexcept;

// A failure of a computation: its reason, and where in the expression text it was found (a byte
// offset) when that is known.
class Failure : public std::exception {
  public:
    static constexpr std::size_t unknown_position = SIZE_MAX;

    explicit Failure(FailureReason reason, std::size_t position = unknown_position) noexcept
        : reason_(reason), position_(position) {}

    FailureReason reason() const noexcept { return reason_; }
    std::size_t position() const noexcept { return position_; }
    const char* what() const noexcept override { return reason_name(reason_); }

  private:
    FailureReason reason_;
    std::size_t position_;
};

// A division, floor division or remainder by zero, or zero raised to a negative power.
struct ZeroDivisionFailure : Failure {
    ZeroDivisionFailure() noexcept : Failure(FailureReason::zero_division) {}
};

// Every other failure, with any reason but zero_division.
struct GeneralFailure : Failure {
    explicit GeneralFailure(FailureReason reason, std::size_t position = unknown_position) noexcept
        : Failure(reason, position) {}

    // A fault of the text, where in it not said. The tokeniser reports its faults this way.
    GeneralFailure() noexcept : Failure(FailureReason::malformed_text) {}
};

} // namespace tavrin
