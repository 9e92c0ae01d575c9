/*
 * Checks the operators on calculator values by comparing a text that names the kind of the result
 * as well as its value, or else the failure. A right number of the wrong kind therefore fails, and
 * so does 0.0 where -0.0 is due. Tables of operand pairs go through expect_cases(), which hands
 * each pair to outcome(); the other tests call outcome() or description() directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "calculator/values/arithmetic.h"
#include "tests/calculator/values/outcome.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

constexpr double INF = std::numeric_limits<double>::infinity();

void expect_cases(BinaryOperation operation, const std::vector<BinaryCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BinaryCase& c = cases[i];
        EXPECT_EQ(outcome(operation, c.a, c.b), c.expected)
            << "case " << i << ": " << description(c.a) << " with " << description(c.b);
    }
}

// The outer mpz_class turns GMP's unevaluated shift expression into a number. From k = 1024 on,
// the value is beyond the range of a double.
Value power_of_two(unsigned long k) {
    return mpz_class(mpz_class(1) << k);
}

Value power_of_ten(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

TEST(Addition, KindOfTheResultFollowsTheOperands) {
    // A rational sum stays rational even when whole, as 1/2 + 1/2 shows. Two large floating
    // numbers overflow to inf, but an integer too large for a double, such as 10^309, fails when
    // it meets a floating operand. A real operand leaves the imaginary part alone: -0.0 + 0.0
    // would lose the sign.
    expect_cases(add, {
                          {integer(2), integer(3), "integer 5"},
                          {rational("1/10"), rational("1/5"), "rational 3/10"},
                          {integer(1), rational("1/2"), "rational 3/2"},
                          {rational("1/2"), rational("1/2"), "rational 1"},
                          {rational("3/2"), floating(.5), "floating 2.0"},
                          {floating(0.1), floating(0.2), "floating 0.30000000000000004"},
                          {integer(1), floating(-0.0), "floating 1.0"},
                          {floating(1e308), floating(1e308), "floating inf"},
                          {floating(INF), floating(-INF), "floating nan"},
                          {integer(1), complex(0, 2), "complex (1.0, 2.0)"},
                          {complex(1, -0.0), integer(1), "complex (2.0, -0.0)"},
                          {complex(1, 2), complex(0.5, -2), "complex (1.5, 0.0)"},
                          {power_of_ten(309), floating(1), "general failure: overflow"},
                      });
}

TEST(Subtraction, ARealMinusAComplexNegatesTheImaginaryPart) {
    // The last two cases guard the sign of zero: -0.0 - 0.0 is -0.0, whereas -0.0 + 0.0 is 0.0.
    expect_cases(subtract, {
                               {integer(2), integer(5), "integer -3"},
                               {rational("1/2"), rational("3/2"), "rational -1"},
                               {integer(1), complex(0, 2), "complex (1.0, -2.0)"},
                               {complex(1, 2), floating(0.5), "complex (0.5, 2.0)"},
                               {complex(1, 2), complex(1, 2), "complex (0.0, 0.0)"},
                               {floating(0.0), integer(0), "floating 0.0"},
                               {floating(-0.0), integer(0), "floating -0.0"},
                           });
}

TEST(Multiplication, ExactOrOneFloatingOperation) {
    // An integer zero behaves as 0.0 beside a floating number, so 0 × -1.0 is -0.0. For
    // (1+2j)(3+4j) the parts are 3 - 8 = -5 and 4 + 6 = 10.
    expect_cases(multiply, {
                               {integer(-4), integer(25), "integer -100"},
                               {rational("1/10"), integer(10), "rational 1"},
                               {integer(0), floating(-1), "floating -0.0"},
                               {floating(1e300), floating(1e300), "floating inf"},
                               {power_of_ten(309), floating(1), "general failure: overflow"},
                               {complex(1, 2), complex(3, 4), "complex (-5.0, 10.0)"},
                               // A real factor multiplies both parts, so no NaN from inf * 0.
                               {complex(INF, 1), floating(2), "complex (inf, 2.0)"},
                               {integer(2), complex(0.5, -1), "complex (1.0, -2.0)"},
                           });
}

TEST(Division, TwoIntegersGiveTheCorrectlyRoundedQuotient) {
    // The operands are not converted one by one: neither 10^400 nor 10^399 fits a double, yet
    // their quotient is 10.0. Only a quotient that is itself out of range fails. A zero quotient
    // takes its sign from both operands, so 0 / -5 is -0.0.
    expect_cases(divide, {
                             {integer(1), integer(3), "floating 0.3333333333333333"},
                             {integer(6), integer(3), "floating 2.0"},
                             {integer(-7), integer(2), "floating -3.5"},
                             {integer(0), integer(-5), "floating -0.0"},
                             {integer(1), integer(30000), "floating 3.3333333333333335e-05"},
                             // 2^1024 is out of range; the quotient of an out-of-range integer
                             // need not be.
                             {power_of_two(1024), integer(1), "general failure: overflow"},
                             {power_of_two(1024), integer(2), "floating 8.98846567431158e+307"},
                             {power_of_ten(400), power_of_ten(399), "floating 10.0"},
                         });
}

TEST(Division, RationalsStayExactAndFloatingDivisionNeverGivesAnInfinity) {
    // A rational divided by an integer or a rational stays exact, so 6 / 3 is rational 2 here,
    // while two integers give floating 2.0. A floating quotient too large for a double becomes inf
    // and is not a failure: 1e308 / 1e-308 would be 1e616.
    expect_cases(divide, {
                             {rational("6"), integer(3), "rational 2"},
                             {rational("3/2"), rational("3/4"), "rational 2"},
                             {floating(1), integer(4), "floating 0.25"},
                             {floating(1e308), floating(1e-308), "floating inf"},
                             {complex(4, 2), integer(2), "complex (2.0, 1.0)"},
                         });
}

TEST(Division, ZeroDivisorsOfEveryKind) {
    const std::vector<Value> dividends = {integer(1), rational("3/2"), floating(1), complex(1, 0)};
    // A negative zero counts as zero, and a complex number does when both its parts are zero of
    // either sign.
    const std::vector<Value> zeros = {integer(0),     rational("0"), floating(0.0),
                                      floating(-0.0), complex(0, 0), complex(-0.0, -0.0)};
    for (const Value& a : dividends)
        for (const Value& b : zeros)
            EXPECT_EQ(outcome(divide, a, b), "zero-division failure")
                << description(a) << " / " << description(b);
    // Complex values are left out: these two operators reject them whatever the divisor's value,
    // as a later test shows with 4 and a complex zero.
    for (const Value& a : {integer(1), rational("3/2"), floating(1)})
        for (const Value& b : {integer(0), rational("0"), floating(0.0), floating(-0.0)}) {
            EXPECT_EQ(outcome(floor_divide, a, b), "zero-division failure") << description(a);
            EXPECT_EQ(outcome(remainder, a, b), "zero-division failure") << description(a);
        }
}

TEST(FloorDivision, ExactOperandsAreFlooredToAnInteger) {
    // Flooring goes towards minus infinity: -7 / 2 = -3.5 gives -4, and 7 / (-3/2), about -4.67,
    // gives -5; truncation would give -3 and -4. The result is an integer even for rational
    // operands.
    expect_cases(floor_divide, {
                                   {integer(7), integer(2), "integer 3"},
                                   {integer(-7), integer(2), "integer -4"},
                                   {integer(7), integer(-2), "integer -4"},
                                   {rational("15/2"), integer(2), "integer 3"},
                                   {rational("-15/2"), integer(2), "integer -4"},
                                   {integer(7), rational("-3/2"), "integer -5"},
                                   {rational("6"), rational("3"), "integer 2"},
                               });
}

TEST(Remainder, ExactRemaindersTakeTheSignOfTheDivisor) {
    // The remainder is a - b × floor(a / b): for 7 and -3 the floor is -3, and 7 - 9 = -2. With a
    // rational operand the result stays rational, even when it is zero.
    expect_cases(remainder, {
                                {integer(7), integer(-3), "integer -2"},
                                {integer(-7), integer(3), "integer 2"},
                                {integer(6), integer(-3), "integer 0"},
                                {rational("15/2"), integer(2), "rational 3/2"},
                                {rational("-15/2"), integer(2), "rational 1/2"},
                                {integer(7), rational("-3/2"), "rational -1/2"},
                                {rational("1/3"), rational("1/6"), "rational 0"},
                            });
}

TEST(FloatingFloorDivisionAndRemainder, FollowTheTruncatedRemainder) {
    // The double 0.1 lies slightly above one tenth, so it goes into 1 only nine times, although
    // the rounded quotient 1 / 0.1 is 10.0; flooring that quotient would be off by one. A zero
    // result keeps the sign of the true quotient, as 0.0 and -2 show.
    expect_cases(floor_divide, {
                                   {floating(5), integer(2), "floating 2.0"},
                                   {floating(-5), integer(2), "floating -3.0"},
                                   {integer(1), floating(0.1), "floating 9.0"},
                                   {floating(0.0), integer(-2), "floating -0.0"},
                                   {floating(-0.0), integer(2), "floating -0.0"},
                                   {floating(1), integer(-3), "floating -1.0"},
                                   {rational("11/2"), floating(2), "floating 2.0"},
                                   {floating(INF), floating(2), "floating nan"},
                               });
    // The truncated remainder has the sign of the dividend and is moved by one divisor when the
    // divisor's sign differs: for 5 and -2 it is 1, then 1 - 2 = -1; for -5 and inf this gives
    // inf. A zero remainder takes the divisor's sign, so -4 and 2 give 0.0.
    expect_cases(remainder, {
                                {floating(5), integer(-2), "floating -1.0"},
                                {floating(0.0), integer(-2), "floating -0.0"},
                                {floating(-0.0), integer(2), "floating 0.0"},
                                {floating(-4), integer(2), "floating 0.0"},
                                {floating(4), integer(-2), "floating -0.0"},
                                {integer(1), floating(0.1), "floating 0.09999999999999995"},
                                {floating(5.5), integer(2), "floating 1.5"},
                                {floating(-5), floating(INF), "floating inf"},
                                {floating(5), floating(INF), "floating 5.0"},
                            });
}

TEST(FloorDivisionAndRemainder, ComplexOperandsAreAGeneralFailure) {
    for (BinaryOperation operation : {floor_divide, remainder}) {
        EXPECT_EQ(outcome(operation, complex(4, 0), integer(2)),
                  "general failure: unsupported operand");
        EXPECT_EQ(outcome(operation, integer(4), complex(2, 0)),
                  "general failure: unsupported operand");
        EXPECT_EQ(outcome(operation, integer(4), complex(0, 0)),
                  "general failure: unsupported operand");
    }
}

TEST(ComplexDivision, SmithsAlgorithmAvoidsOverflowAndUnderflow) {
    // Smith's method scales by the ratio of the divisor's smaller part to its larger one, so no
    // part gets squared: 1e300 squared would overflow and 1e-300 squared would become 0. The cases
    // cover a larger real part, a larger imaginary part and equal parts.
    expect_cases(divide,
                 {
                     {complex(1e300, 1e300), complex(1e300, 1e300), "complex (1.0, 0.0)"},
                     {complex(1e-300, 1e-300), complex(1e-300, 1e-300), "complex (1.0, 0.0)"},
                     {complex(4, 2), complex(2, 1e-320), "complex (2.0, 1.0)"},
                     {complex(1, 0), complex(0, 2), "complex (0.0, -0.5)"},
                     {integer(1), complex(1e-310, 1e300), "complex (0.0, -1e-300)"},
                     {complex(2, 0), complex(1, 1), "complex (1.0, -1.0)"},
                 });
}

TEST(Signs, NegationAndPlusKeepTheKind) {
    // These calls bypass outcome(), so the test supplies the budget that each operator takes; one
    // serves all six.
    WorkBudget budget;
    EXPECT_EQ(description(negate(integer(5), budget)), "integer -5");
    EXPECT_EQ(description(negate(rational("15/2"), budget)), "rational -15/2");
    EXPECT_EQ(description(negate(floating(0.0), budget)), "floating -0.0");
    EXPECT_EQ(description(negate(complex(1, -0.0), budget)), "complex (-1.0, 0.0)");
    EXPECT_EQ(description(unary_plus(floating(-0.0), budget)), "floating -0.0");
    EXPECT_EQ(description(unary_plus(rational("2"), budget)), "rational 2");
}

TEST(EmptyGroup, AddsToItselfAndMultipliesWithIntegersOnly) {
    const Value empty = EmptyGroup{};
    EXPECT_EQ(outcome(add, empty, empty), "empty group");
    // An integer factor leaves the group empty on either side, also when it is 0 or negative.
    EXPECT_EQ(outcome(multiply, empty, integer(3)), "empty group");
    EXPECT_EQ(outcome(multiply, integer(-2), empty), "empty group");
    EXPECT_EQ(outcome(multiply, integer(0), empty), "empty group");

    // Integers are left out because multiplication accepts them. Each kind listed fails with all
    // seven operators and in both orders.
    for (BinaryOperation operation :
         {add, subtract, multiply, divide, floor_divide, remainder, power})
        for (const Value& other : {rational("1"), floating(1), complex(0, 1)}) {
            EXPECT_EQ(outcome(operation, empty, other), "general failure: unsupported operand");
            EXPECT_EQ(outcome(operation, other, empty), "general failure: unsupported operand");
        }
    for (BinaryOperation operation : {subtract, divide, floor_divide, remainder, power}) {
        EXPECT_EQ(outcome(operation, empty, empty), "general failure: unsupported operand");
        EXPECT_EQ(outcome(operation, empty, integer(1)), "general failure: unsupported operand");
        EXPECT_EQ(outcome(operation, integer(1), empty), "general failure: unsupported operand");
    }
    // The pairs that the loops leave out: addition takes no integer, and multiplication takes no
    // second empty group.
    EXPECT_EQ(outcome(add, empty, integer(1)), "general failure: unsupported operand");
    EXPECT_EQ(outcome(multiply, empty, empty), "general failure: unsupported operand");
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return negate(empty, budget); }),
              "general failure: unsupported operand");
    EXPECT_EQ(outcome([&](WorkBudget& budget) { return unary_plus(empty, budget); }),
              "general failure: unsupported operand");
}

} // namespace
} // namespace tavrin
