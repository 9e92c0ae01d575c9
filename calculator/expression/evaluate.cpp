#include "calculator/expression/evaluate.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "binary64_text/nearest_binary64.h"
#include "calculator/expression/parse.h"
#include "calculator/values/arithmetic.h"
#include "calculator/values/failures.h"
#include "calculator/values/rational_from_numeral.h"
#include "calculator/values/result_text.h"
#include "calculator/values/square_root.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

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

const Value& value_of(const Operand& operand) {
    if (const Value* value = std::get_if<Value>(&operand))
        return *value;
    throw GeneralFailure{};
}

mpz_class integer_of(std::string_view digits, int base) {
    if (base == 10 && digits.size() <= std::numeric_limits<unsigned long>::digits10) {
        unsigned long n = 0;
        for (const char c : digits)
            n = n * 10 + static_cast<unsigned long>(c - '0');
        return mpz_class(n);
    }
    charge_work(base == 10 ? decimal_text_cost(digits.size())
                           : hexadecimal_text_cost(digits.size()));
    mpz_class n;
    mpz_set_str(n.get_mpz_t(), std::string(digits).c_str(), base);
    return n;
}

Predefined predefined_name(std::string_view name) {
    if (name == "Fraction")
        return Predefined::fraction;
    if (name == "math")
        return Predefined::math;
    throw GeneralFailure{};
}

Value call(const Operand& callee, const Operand& argument) {
    const Predefined* function = std::get_if<Predefined>(&callee);
    if (function == nullptr)
        throw GeneralFailure{};
    if (*function == Predefined::fraction) {
        if (const Numeral* numeral = std::get_if<Numeral>(&argument))
            return rational_from_numeral(numeral->digits);
    } else if (*function == Predefined::square_root) {
        return square_root(value_of(argument));
    }
    throw GeneralFailure{};
}

// Inlined, like run below, so that a failure unwinds through a single frame of the evaluator.
[[gnu::always_inline]] inline Value binary(Step step, const Value& a, const Value& b) {
    switch (step) {
    case Step::add:
        return add(a, b);
    case Step::subtract:
        return subtract(a, b);
    case Step::multiply:
        return multiply(a, b);
    case Step::divide:
        return divide(a, b);
    case Step::floor_divide:
        return floor_divide(a, b);
    case Step::remainder:
        return remainder(a, b);
    case Step::power:
        return power(a, b);
    default:
        throw GeneralFailure{};
    }
}

// Runs the steps in order on a stack of operands; the first failure ends the evaluation.
[[gnu::always_inline]] inline Value run(const Program& program) {
    std::vector<Operand> stack;
    stack.reserve(std::min<std::size_t>(program.size(), 64));
    for (const Instruction& instruction : program) {
        const std::string_view text = instruction.text();
        switch (instruction.step) {
        case Step::integer:
            stack.emplace_back(Value{integer_of(text, 10)});
            break;
        case Step::hexadecimal:
            stack.emplace_back(Value{integer_of(text.substr(2), 16)});
            break;
        case Step::floating:
            stack.emplace_back(Value{nearest_binary64(text)});
            break;
        case Step::imaginary:
            stack.emplace_back(
                Value{Complex{0.0, nearest_binary64(text.substr(0, text.size() - 1))}});
            break;
        case Step::numeral:
            stack.emplace_back(Numeral{text.substr(1, text.size() - 2)});
            break;
        case Step::name:
            stack.emplace_back(predefined_name(text));
            break;
        case Step::empty_group:
            stack.emplace_back(Value{EmptyGroup{}});
            break;
        case Step::member: {
            const Predefined* object = std::get_if<Predefined>(&stack.back());
            if (object == nullptr || *object != Predefined::math || text != "sqrt")
                throw GeneralFailure{};
            stack.back() = Predefined::square_root;
            break;
        }
        case Step::call: {
            Value result = call(stack[stack.size() - 2], stack.back());
            stack.pop_back();
            stack.back() = std::move(result);
            break;
        }
        case Step::call_without_argument:
            throw GeneralFailure{}; // neither Fraction nor math.sqrt goes without an argument
        case Step::negate:
            stack.back() = negate(value_of(stack.back()));
            break;
        case Step::unary_plus:
            stack.back() = unary_plus(value_of(stack.back()));
            break;
        default: {
            Value result =
                binary(instruction.step, value_of(stack[stack.size() - 2]), value_of(stack.back()));
            stack.pop_back();
            stack.back() = std::move(result);
            break;
        }
        }
    }
    Value* result = std::get_if<Value>(&stack.back());
    if (result == nullptr)
        throw GeneralFailure{}; // Fraction, math, math.sqrt or a quoted numeral on its own
    return std::move(*result);
}

} // namespace

Value evaluate(std::string_view expression) {
    const WorkScope budget;
    return run(parse(expression));
}

std::string evaluate_to_text(std::string_view expression) {
    const WorkScope budget;
    return result_text(run(parse(expression)));
}

} // namespace tavrin
