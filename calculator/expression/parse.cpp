#include "calculator/expression/parse.h"

#include <algorithm>
#include <array>

#include "calculator/expression/tokeniser.h"
#include "calculator/values/values.h"

namespace tavrin {

namespace {

// An operator or parenthesis whose operand is still being read.
enum class Pending : std::uint8_t {
    group, // "(" of a parenthesised expression
    call,  // "(" of a call
    negate,
    unary_plus,
    add,
    subtract,
    multiply,
    divide,
    floor_divide,
    remainder,
    power,
};

// Loosest first: sums, products, prefix signs, powers. Parentheses bind nothing.
int precedence(Pending pending) {
    switch (pending) {
    case Pending::group:
    case Pending::call:
        return 0;
    case Pending::add:
    case Pending::subtract:
        return 1;
    case Pending::multiply:
    case Pending::divide:
    case Pending::floor_divide:
    case Pending::remainder:
        return 2;
    case Pending::negate:
    case Pending::unary_plus:
        return 3;
    case Pending::power:
        return 4;
    }
    return 0;
}

bool is_parenthesis(Pending pending) {
    return pending == Pending::group || pending == Pending::call;
}

// Parentheses, signs and powers nest; a pending sum or product does not add a level.
bool nests(Pending pending) {
    return precedence(pending) == 0 || precedence(pending) >= 3;
}

Step step_of(Pending pending) {
    switch (pending) {
    case Pending::negate:
        return Step::negate;
    case Pending::unary_plus:
        return Step::unary_plus;
    case Pending::add:
        return Step::add;
    case Pending::subtract:
        return Step::subtract;
    case Pending::multiply:
        return Step::multiply;
    case Pending::divide:
        return Step::divide;
    case Pending::floor_divide:
        return Step::floor_divide;
    case Pending::remainder:
        return Step::remainder;
    case Pending::power:
        return Step::power;
    case Pending::group:
    case Pending::call:
        break;
    }
    throw GeneralFailure{FailureReason::malformed_text}; // parentheses are no step
}

bool binary_operator(TokenKind kind, Pending& pending) {
    switch (kind) {
    case TokenKind::plus:
        pending = Pending::add;
        return true;
    case TokenKind::minus:
        pending = Pending::subtract;
        return true;
    case TokenKind::star:
        pending = Pending::multiply;
        return true;
    case TokenKind::slash:
        pending = Pending::divide;
        return true;
    case TokenKind::double_slash:
        pending = Pending::floor_divide;
        return true;
    case TokenKind::percent:
        pending = Pending::remainder;
        return true;
    case TokenKind::double_star:
        pending = Pending::power;
        return true;
    default:
        return false;
    }
}

bool operand_step(TokenKind kind, Step& step) {
    switch (kind) {
    case TokenKind::integer:
        step = Step::integer;
        return true;
    case TokenKind::hexadecimal:
        step = Step::hexadecimal;
        return true;
    case TokenKind::floating:
        step = Step::floating;
        return true;
    case TokenKind::imaginary:
        step = Step::imaginary;
        return true;
    case TokenKind::numeral:
        step = Step::numeral;
        return true;
    case TokenKind::name:
        step = Step::name;
        return true;
    default:
        return false;
    }
}

// Operator precedence parsing with an explicit stack of pending operators, so that no nesting
// depth can exhaust the call stack. Within one parenthesis level the stack holds at most a sum,
// a product, then signs and powers, so its size stays below 3 * max_nesting + 3.
class Parser {
  public:
    Parser(std::string_view text, WorkBudget& budget)
        : tokens_(text), budget_(budget), capacity_(std::min<std::size_t>(text.size(), 64)) {
        budget_.charge(PARSE_COST_PER_BYTE * static_cast<double>(text.size()));
        budget_.hold(STEP_BYTES * static_cast<double>(capacity_));
        program_.reserve(capacity_);
    }

    Program run();

  private:
    // A fault of the text.
    [[noreturn]] static void fail(GeneralReason reason) { throw GeneralFailure{reason}; }

    // Opens what `pending` stands for.
    void push(Pending pending) {
        if (nests(pending) && ++depth_ > max_nesting)
            fail(FailureReason::nesting_limit);
        if (size_ == pending_.size())
            fail(FailureReason::nesting_limit);
        pending_[size_++] = pending;
    }

    Pending pop() {
        const Pending pending = pending_[--size_];
        if (nests(pending))
            --depth_;
        return pending;
    }

    // Completes the pending operators that bind at least as tightly as an arriving binary
    // operator of precedence `level` (more tightly, for the right-grouping power).
    void reduce(int level, bool right_to_left) {
        while (size_ > 0 && !is_parenthesis(pending_[size_ - 1])) {
            const int top = precedence(pending_[size_ - 1]);
            if (top < level || (top == level && right_to_left))
                break;
            emit({nullptr, 0, step_of(pop())});
        }
    }

    // Stores one step. The steps are charged, and the program's storage held, whenever it grows
    // (by the program's own rule, doubling, so that the same text is judged the same everywhere),
    // and for the last steps at the end: the total is the same as step by step, and nothing is
    // allocated before it is covered.
    void emit(Instruction instruction) {
        if (program_.size() >= capacity_)
            grow(capacity_ == 0 ? 64 : 2 * capacity_);
        program_.push_back(instruction);
    }

    void charge_steps() {
        budget_.charge(STEP_COST * static_cast<double>(program_.size() - charged_));
        charged_ = program_.size();
    }

    void grow(std::size_t capacity) {
        charge_steps();
        budget_.hold(STEP_BYTES * static_cast<double>(capacity - capacity_));
        program_.reserve(capacity);
        capacity_ = capacity;
    }

    Tokeniser tokens_;
    WorkBudget& budget_;
    Program program_;
    std::size_t capacity_ = 0;                         // the steps held for
    std::size_t charged_ = 0;                          // the steps charged for
    std::array<Pending, 3 * max_nesting + 8> pending_; // only [0, size_) is ever read
    std::size_t size_ = 0;
    std::size_t depth_ = 0;
};

Program Parser::run() {
    bool operand_expected = true;
    bool after_open = false; // the previous token was "("
    for (;;) {
        const Token token = tokens_.next();
        const bool was_after_open = after_open;
        after_open = token.kind == TokenKind::open;
        if (operand_expected) {
            Step step;
            if (operand_step(token.kind, step)) {
                emit({token.start, token.size, step});
                operand_expected = false;
            } else if (token.kind == TokenKind::minus) {
                push(Pending::negate);
            } else if (token.kind == TokenKind::plus) {
                push(Pending::unary_plus);
            } else if (token.kind == TokenKind::open) {
                push(Pending::group);
            } else if (token.kind == TokenKind::close && was_after_open) {
                // "()": the empty pair, or a call without an argument.
                const Pending open = pop();
                emit({nullptr, 0,
                      open == Pending::group ? Step::empty_group : Step::call_without_argument});
                operand_expected = false;
            } else {
                // An operator without an operand, or the end.
                fail(FailureReason::malformed_text);
            }
            continue;
        }

        Pending binary;
        if (binary_operator(token.kind, binary)) {
            reduce(precedence(binary), binary == Pending::power);
            push(binary);
            operand_expected = true;
        } else if (token.kind == TokenKind::open) {
            push(Pending::call);
            operand_expected = true;
        } else if (token.kind == TokenKind::caret) {
            // a ^ n: the power of the primary a by an unsigned literal n, again a primary.
            const Token exponent = tokens_.next();
            if (exponent.kind != TokenKind::integer && exponent.kind != TokenKind::floating)
                fail(FailureReason::malformed_text);
            emit({exponent.start, exponent.size,
                  exponent.kind == TokenKind::integer ? Step::integer : Step::floating});
            emit({nullptr, 0, Step::power});
        } else if (token.kind == TokenKind::dot) {
            const Token member = tokens_.next();
            if (member.kind != TokenKind::name)
                fail(FailureReason::malformed_text);
            emit({member.start, member.size, Step::member});
        } else if (token.kind == TokenKind::close) {
            reduce(1, false);
            if (size_ == 0)
                fail(FailureReason::malformed_text); // ")" without "("
            if (pop() == Pending::call)
                emit({nullptr, 0, Step::call});
        } else if (token.kind == TokenKind::end) {
            reduce(1, false);
            if (size_ > 0)
                fail(FailureReason::malformed_text); // "(" without ")"
            charge_steps();
            return std::move(program_);
        } else {
            fail(FailureReason::malformed_text); // two operands side by side
        }
    }
}

} // namespace

Program parse(std::string_view text, WorkBudget& budget) {
    return Parser(text, budget).run();
}

} // namespace tavrin
