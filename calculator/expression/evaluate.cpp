#include "calculator/expression/evaluate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "binary64_text/nearest_binary64.h"
#include "calculator/expression/parse.h"
#include "calculator/expression/spelling.h"
#include "calculator/values/values.h"

namespace tavrin {

namespace {

// What the two predefined names and the one member in use stand for.
enum class Predefined : std::uint8_t { fraction, math, square_root };

// A quoted numeral, waiting to be the argument of Fraction.
struct Numeral {
    std::string_view digits; // "I.F", without the quotes
};

// What an evaluation step leaves on the stack. Only a Value can be the operand of an operator or
// the result; the other two exist only to be called or to be an argument.
using Operand = std::variant<Value, Predefined, Numeral>;

// The bytes of the limbs of an exact value, held while it waits on the stack; 0 for any other
// operand. The places on the stack themselves are few: the stack holds at most one operand more
// than the parser has operators pending, fewer than 3 * max_nesting + 10.
double limb_bytes(const mpz_class& n) {
    return static_cast<double>((mpz_size(n.get_mpz_t()) + 1) * sizeof(mp_limb_t));
}

double limb_bytes(const Operand& operand) {
    const Value* value = std::get_if<Value>(&operand);
    if (value == nullptr)
        return 0.0;
    if (const mpz_class* n = std::get_if<mpz_class>(value))
        return limb_bytes(*n);
    if (const mpq_class* q = std::get_if<mpq_class>(value))
        return limb_bytes(q->get_num()) + limb_bytes(q->get_den());
    return 0.0;
}

// The evaluation stack, whose exact values count as held in the budget while they wait.
class OperandStack {
  public:
    OperandStack(std::size_t steps, WorkBudget& budget) : budget_(budget) {
        stack_.reserve(std::min<std::size_t>(steps, 64));
    }

    // Pushes an operand made from `value`.
    template <typename T> void push(T&& value) {
        stack_.emplace_back(std::forward<T>(value));
        hold(stack_.back());
    }

    // The operand `depth` places below the top (0 for the top).
    Operand& at(std::size_t depth) { return stack_[stack_.size() - 1 - depth]; }

    // Replaces the `count` operands on top (one or two) by an operand made from `result`.
    template <typename T> void replace(std::size_t count, T&& result) {
        release(at(0));
        if (count == 2) {
            release(at(1));
            stack_.pop_back();
        }
        stack_.back() = std::forward<T>(result);
        hold(stack_.back());
    }

  private:
    void hold(const Operand& operand) {
        if (const double bytes = limb_bytes(operand); bytes != 0.0)
            budget_.hold(bytes);
    }

    void release(const Operand& operand) { budget_.release(limb_bytes(operand)); }

    WorkBudget& budget_;
    std::vector<Operand> stack_;
};

// The value of an operand; Fraction, math, math.sqrt and a quoted numeral are none.
const Value& value_of(const Operand& operand) {
    if (const Value* value = std::get_if<Value>(&operand))
        return *value;
    throw GeneralFailure{FailureReason::unsupported_operand};
}

Predefined predefined_name(std::string_view name) {
    if (name == spelling::fraction_name)
        return Predefined::fraction;
    if (name == spelling::math_name)
        return Predefined::math;
    throw GeneralFailure{FailureReason::unknown_name};
}

Value call(const Operand& callee, const Operand& argument, WorkBudget& budget) {
    const Predefined* function = std::get_if<Predefined>(&callee);
    if (function == nullptr)
        throw GeneralFailure{FailureReason::not_callable};
    if (*function == Predefined::fraction) {
        if (const Numeral* numeral = std::get_if<Numeral>(&argument))
            return rational_from_numeral(numeral->digits, budget);
    } else if (*function == Predefined::square_root) {
        return square_root(value_of(argument), budget);
    }
    // math, or Fraction of anything but a numeral.
    throw GeneralFailure{FailureReason::not_callable};
}

Value binary(Step step, const Value& a, const Value& b, WorkBudget& budget) {
    switch (step) {
    case Step::add:
        return add(a, b, budget);
    case Step::subtract:
        return subtract(a, b, budget);
    case Step::multiply:
        return multiply(a, b, budget);
    case Step::divide:
        return divide(a, b, budget);
    case Step::floor_divide:
        return floor_divide(a, b, budget);
    case Step::remainder:
        return remainder(a, b, budget);
    case Step::power:
        return power(a, b, budget);
    default:
        throw GeneralFailure{FailureReason::malformed_text}; // no binary operator
    }
}

// Runs the steps in order on a stack of operands; the first failure ends the evaluation.
Value run(const Program& program, WorkBudget& budget) {
    OperandStack stack(program.size(), budget);
    for (const Instruction& instruction : program) {
        const std::string_view text = instruction.text();
        switch (instruction.step) {
        case Step::integer:
            stack.push(Value{integer_from_digits(text, 10, budget)});
            break;
        case Step::hexadecimal:
            stack.push(Value{integer_from_digits(text.substr(2), 16, budget)});
            break;
        case Step::floating:
            stack.push(Value{nearest_binary64(text)});
            break;
        case Step::imaginary:
            stack.push(Value{Complex{0.0, nearest_binary64(text.substr(0, text.size() - 1))}});
            break;
        case Step::numeral:
            stack.push(Numeral{text.substr(1, text.size() - 2)});
            break;
        case Step::name:
            stack.push(predefined_name(text));
            break;
        case Step::empty_group:
            stack.push(Value{EmptyGroup{}});
            break;
        case Step::member: {
            const Predefined* object = std::get_if<Predefined>(&stack.at(0));
            if (object == nullptr || *object != Predefined::math ||
                text != spelling::square_root_name) {
                // A value has no members, and math only sqrt.
                if (object == nullptr)
                    throw GeneralFailure{FailureReason::unsupported_operand};
                throw GeneralFailure{FailureReason::unknown_name};
            }
            stack.replace(1, Predefined::square_root);
            break;
        }
        case Step::call:
            stack.replace(2, call(stack.at(1), stack.at(0), budget));
            break;
        case Step::call_without_argument:
            // Neither Fraction nor math.sqrt goes without an argument.
            throw GeneralFailure{FailureReason::not_callable};
        case Step::negate:
            stack.replace(1, negate(value_of(stack.at(0)), budget));
            break;
        case Step::unary_plus:
            stack.replace(1, unary_plus(value_of(stack.at(0)), budget));
            break;
        default:
            stack.replace(
                2, binary(instruction.step, value_of(stack.at(1)), value_of(stack.at(0)), budget));
            break;
        }
    }
    Value* result = std::get_if<Value>(&stack.at(0));
    if (result == nullptr)
        // Fraction, math, math.sqrt or a quoted numeral on its own.
        throw GeneralFailure{FailureReason::unsupported_operand};
    return std::move(*result);
}

} // namespace

Value evaluate(std::string_view expression, WorkBudget& budget) {
    return run(parse(expression, budget), budget);
}

} // namespace tavrin
