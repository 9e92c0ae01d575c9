#pragma once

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

// A failure of a computation, and its reason. A failure is one of the two kinds below, and its
// reason says which: zero_division for the zero-division failure, any other for the general one.
class Failure : public std::exception {
  public:
    FailureReason reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return reason_name(reason_); }

  protected:
    explicit Failure(FailureReason reason) noexcept : reason_(reason) {}

  private:
    FailureReason reason_;
};

// A division, floor division or remainder by zero, or zero raised to a negative power.
struct ZeroDivisionFailure : Failure {
    ZeroDivisionFailure() noexcept : Failure(FailureReason::zero_division) {}
};

// The reason of a general failure: any reason but zero_division, which does not compile here.
class GeneralReason {
  public:
    consteval GeneralReason(FailureReason reason) : reason_(reason) {
        if (reason == FailureReason::zero_division)
            throw "a zero division is a ZeroDivisionFailure";
    }

    FailureReason reason() const noexcept { return reason_; }

  private:
    FailureReason reason_;
};

// Every other failure.
struct GeneralFailure : Failure {
    explicit GeneralFailure(GeneralReason reason) noexcept : Failure(reason.reason()) {}

    // A fault of the text. The tokeniser reports its faults this way.
    GeneralFailure() noexcept : Failure(FailureReason::malformed_text) {}
};

} // namespace tavrin
