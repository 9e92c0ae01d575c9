/*
 * Checks the evaluator of expression texts: the kind and exact value of a result, or the class and
 * reason of a failure. Tables of cases go through expect_values or expect_failures, which call a
 * one-argument evaluate that supplies a new WorkBudget for each text. Results are compared by
 * same, without tolerance, and printed by describe when they differ. The later tests fix the order
 * in which failures are found, the nesting limit at its exact edge, and that random texts end in a
 * value or one of the two failure classes.
 */
#include "calculator/expression/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculator/expression/parse.h"
#include "calculator/values/failures.h"
#include "tests/support/repeated_text.h"

namespace tavrin {
namespace {

// The value of a text, evaluated with a budget of its own.
Value evaluate(std::string_view text) {
    // A new budget per call keeps the work of one case from counting against the next. The
    // two-argument evaluate is found through the namespace of WorkBudget, because this function's
    // own name hides the outer one in ordinary lookup.
    WorkBudget budget;
    return evaluate(text, budget);
}

// Comparing bytes tells -0.0 from 0.0, which == would call equal. NaN needs the separate test: it
// is unequal to itself, and two NaNs may differ in their bits, yet they count as the same here.
bool same_double(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Same kind and same value; binary64 values bit for bit, so -0.0 differs from
// 0.0.
bool same(const Value& a, const Value& b) {
    // Must come before the switch: std::get throws when the variant holds another alternative, and
    // the switch looks only at the kind of a. It also makes integer 2 differ from floating 2.0.
    if (a.index() != b.index())
        return false;
    switch (kind_of(a)) {
    case Kind::integer:
        return std::get<mpz_class>(a) == std::get<mpz_class>(b);
    case Kind::rational:
        return std::get<mpq_class>(a) == std::get<mpq_class>(b);
    case Kind::floating:
        return same_double(std::get<double>(a), std::get<double>(b));
    case Kind::complex:
        return same_double(std::get<Complex>(a).re, std::get<Complex>(b).re) &&
               same_double(std::get<Complex>(a).im, std::get<Complex>(b).im);
    case Kind::empty_group:
        return true;
    }
    return false;
}

// Serves the failure messages only. Integers and rationals are cut to 60 characters, so two long
// values that differ further on print alike. The 17 significant digits of %.17g are enough to tell
// apart two unequal finite binary64 values, and the complex form, at most 60 characters, fits the
// buffer.
std::string describe(const Value& value) {
    char buffer[80];
    switch (kind_of(value)) {
    case Kind::integer:
        return "integer " + std::get<mpz_class>(value).get_str().substr(0, 60);
    case Kind::rational:
        return "rational " + std::get<mpq_class>(value).get_str().substr(0, 60);
    case Kind::floating:
        std::snprintf(buffer, sizeof buffer, "floating %.17g", std::get<double>(value));
        return buffer;
    case Kind::complex:
        std::snprintf(buffer, sizeof buffer, "complex (%.17g, %.17g)", std::get<Complex>(value).re,
                      std::get<Complex>(value).im);
        return buffer;
    case Kind::empty_group:
        return "()";
    }
    return "?";
}

// For base 16 the digits come without "0x", as in the case of twenty f's.
Value integer(const std::string& digits, int base = 10) {
    return mpz_class(digits, base);
}

// The fraction must be given in lowest terms, such as "3/2" for 1.5: this constructor does not
// reduce it, and GMP's equality expects reduced operands.
Value rational(const char* fraction) {
    return mpq_class(fraction);
}

Value complex(double re, double im) {
    return Complex{re, im};
}

struct Evaluated {
    std::string text;
    Value expected;
};

void expect_values(const std::vector<Evaluated>& cases) {
    // Both failure classes are caught inside the loop, so a text that fails unexpectedly is
    // reported and the remaining cases still run.
    for (const Evaluated& c : cases) {
        const std::string shown = c.text.substr(0, 60);
        try {
            const Value value = evaluate(c.text);
            EXPECT_TRUE(same(value, c.expected))
                << shown << " gave " << describe(value) << ", not " << describe(c.expected);
        } catch (const ZeroDivisionFailure&) {
            ADD_FAILURE() << shown << " failed with the zero-division failure";
        } catch (const GeneralFailure&) {
            ADD_FAILURE() << shown << " failed with the general failure";
        }
    }
}

struct Failing {
    std::string text;
    FailureReason reason;
};

// Each text fails with the failure class of its reason, and for that reason.
void expect_failures(const std::vector<Failing>& cases) {
    for (const Failing& c : cases) {
        const std::string shown = c.text.substr(0, 60);
        try {
            // The value is dropped, since reaching the next line at all is the error.
            evaluate(c.text);
            ADD_FAILURE() << shown << " did not fail";
        } catch (const ZeroDivisionFailure& failure) {
            EXPECT_STREQ(reason_name(failure.reason()), reason_name(c.reason)) << shown;
        } catch (const GeneralFailure& failure) {
            // Checks the class as well as the reason: a case that expects zero_division fails here
            // when the general failure arrives, even if that failure carries the matching reason.
            // Reasons are compared by name so that a mismatch prints readable text.
            EXPECT_NE(c.reason, FailureReason::zero_division) << shown;
            EXPECT_STREQ(reason_name(failure.reason()), reason_name(c.reason)) << shown;
        }
    }
}

// Since same allows no rounding difference, inexact expectations are computed in binary64 too, not
// written as shortened decimals.
const double sqrt2 = std::sqrt(2.0);
const double inf = std::numeric_limits<double>::infinity();

TEST(Evaluate, LiteralsOfEveryKind) {
    // A 9 and 4299 sevens make 4300 digits, the longest decimal integer accepted; 4301 is refused
    // in later tests. Hexadecimal literals are not held to that limit, as the one with 5000 digits
    // shows. Leading zeros are fine in "00", "007.5" and "007j", but "007" is malformed. An
    // exponent out of range gives infinity or zero, not a failure.
    const std::string digits4300 = "9" + std::string(4299, '7');
    expect_values({
        {"17", integer("17")},
        {"00", integer("0")},
        {"0x15", integer("21")},
        {"0x1f", integer("31")},
        {"0xFF", integer("255")},
        {"0x00ffffffffffffffffffff", integer("ffffffffffffffffffff", 16)},
        {"05.", 5.0},
        {"5.25", 5.25},
        {".5", 0.5},
        {"1.e5", 1e5},
        {"1e+16", 1e16},
        {"007.5", 7.5},
        {"007e1", 70.0},
        {"1e999", inf},
        {"1e-999", 0.0},
        {"0j", complex(0.0, 0.0)},
        {"2j", complex(0.0, 2.0)},
        {"5.j", complex(0.0, 5.0)},
        {"1e5j", complex(0.0, 1e5)},
        {"007j", complex(0.0, 7.0)},
        {".5j", complex(0.0, 0.5)},
        {"Fraction('1.5')", rational("3/2")},
        {"Fraction('007.50')", rational("15/2")},
        {"Fraction ( '2.5' )", rational("5/2")},
        {"Fraction(('2.5'))", rational("5/2")},
        {digits4300, integer(digits4300)},
        {"0x" + std::string(5000, 'f'), integer(std::string(5000, 'f'), 16)},
    });
}

// "**" groups from the right and binds tighter than a sign before it: "2**-2**2" is 2**(-(2**2)) =
// 2**-4 = 0.0625. "^" binds tighter still, so "2^2**3" is 4**3 = 64 while "2**3^2" is 2**9 = 512.
// A remainder takes the sign of the divisor: -7 = 3*(-3) + 2, so "-7%3" is 2. "/" on two integers
// gives a floating value, even where a rational would be exact.
TEST(Evaluate, OperatorsAndPrecedence) {
    expect_values({
        {"1 + 2", integer("3")},
        {" \t1\t+ 2 ", integer("3")},
        {"--2", integer("2")},
        {"-+-2", integer("2")},
        {"-2**2", integer("-4")},
        {"2**-2**2", 0.0625},
        {"2**2**3", integer("256")},
        {"2**-1", 0.5},
        {"2^2**3", integer("64")},
        {"2^2**-1", 0.25},
        {"-2^8", integer("-256")},
        {"2**3^2", integer("512")},
        {"2^2.**3", 64.0},
        {"2+5%3", integer("4")},
        {"-7%3", integer("2")},
        {"7//2*3", integer("9")},
        {"2*-3", integer("-6")},
        {"3 - -3", integer("6")},
        {"1e-05+1", 1e-05 + 1.0},
        {"0j+1", complex(1.0, 0.0)},
        {"1/4", 0.25},
        {"((1+2)*(3+4)-5)/(6+7)*Fraction('8.5')", 16.0 / 13.0 * 8.5},
        {"Fraction('0.1')+Fraction('0.2')", rational("3/10")},
        {"math.sqrt(2)", sqrt2},
        {"math . sqrt ( 2 )", sqrt2},
        {"math.sqrt(Fraction('2.25'))", 1.5},
        {"math.sqrt(2.)", sqrt2},
        {"math.sqrt(2)**2", sqrt2 * sqrt2},
        {"-math.sqrt(4)", -2.0},
        {"Fraction('1.5')**2", rational("9/4")},
        {repeat("1+", 100000) + "1", integer("100001")},
    });
}

// "()" is a value of its own, which the value operations take or refuse.
TEST(Evaluate, TheEmptyPair) {
    const Value empty = EmptyGroup{};
    expect_values({{"()", empty},
                   {"( )", empty},
                   {"(())", empty},
                   {"()+()", empty},
                   {"()*2", empty},
                   {"2*()", empty}});
    // "()()" and "3()" parse as calls and fail only when evaluated, whereas "()3" has no operator
    // between two operands and fails in the parse.
    expect_failures({{"-()", FailureReason::unsupported_operand},
                     {"+()", FailureReason::unsupported_operand},
                     {"()()", FailureReason::not_callable},
                     {"3()", FailureReason::not_callable},
                     {"()3", FailureReason::malformed_text},
                     {"math.sqrt(())", FailureReason::unsupported_operand},
                     {"Fraction(())", FailureReason::not_callable}});
}

// Only Fraction('I.F') and math.sqrt(x) mean something; every other name,
// member or call fails when it is evaluated.
TEST(Evaluate, NamesMembersAndCalls) {
    // A member sought on math, Fraction or math.sqrt gives unknown_name, but one sought on a
    // number gives unsupported_operand. Fraction takes only a quoted text, so even Fraction(2.5)
    // is not_callable. In "Fraction('2.5'+'1.5')" the argument is computed first, and the addition
    // refuses it before the call is reached.
    expect_failures({
        {"x", FailureReason::unknown_name},
        {"Error", FailureReason::unknown_name},
        {"inf", FailureReason::unknown_name},
        {"nan", FailureReason::unknown_name},
        {"fraction('2.5')", FailureReason::unknown_name},
        {"Math.sqrt(2)", FailureReason::unknown_name},
        {"math", FailureReason::unsupported_operand},
        {"Fraction", FailureReason::unsupported_operand},
        {"math.sqrt", FailureReason::unsupported_operand},
        {"math.pi", FailureReason::unknown_name},
        {"math.cos(0)", FailureReason::unknown_name},
        {"math.sqrt()", FailureReason::not_callable},
        {"math(2)", FailureReason::not_callable},
        {"math.sqrt.sqrt(2)", FailureReason::unknown_name},
        {"Fraction.sqrt(2)", FailureReason::unknown_name},
        {"Fraction(2)", FailureReason::not_callable},
        {"Fraction(2.5)", FailureReason::not_callable},
        {"Fraction()", FailureReason::not_callable},
        {"Fraction(Fraction('2.5'))", FailureReason::not_callable},
        {"Fraction('2.5'+'1.5')", FailureReason::unsupported_operand},
        {"'2.5'", FailureReason::unsupported_operand},
        {"-'2.5'", FailureReason::unsupported_operand},
        {"math.sqrt('2.5')", FailureReason::unsupported_operand},
        {"math.sqrt(math)", FailureReason::unsupported_operand},
        {"2 .x", FailureReason::unsupported_operand},
        {"2..x", FailureReason::unsupported_operand},
        {"(2).x", FailureReason::unsupported_operand},
        {"2(3)", FailureReason::not_callable},
        {"(1+2)(3)", FailureReason::not_callable},
        {"Fraction('1.5')(2)", FailureReason::not_callable},
        {"math.sqrt(2)(2)", FailureReason::not_callable},
        {"Fraction('" + std::string(4301, '1') + ".5')", FailureReason::digit_limit},
        {"Fraction('1." + std::string(4301, '1') + "')", FailureReason::digit_limit},
    });
    // The digit limit counts each side of the point separately, so 4300 digits before it and one
    // after it pass, 4301 in all. The expected value is the digits without their point over 10;
    // both are divisible by 5, so it must be canonicalized before it is compared.
    mpq_class most(mpz_class(std::string(4300, '1') + "5", 10), 10);
    most.canonicalize();
    expect_values({{"Fraction('" + std::string(4300, '1') + ".5')", most}});
}

TEST(Evaluate, MalformedTextIsTheGeneralFailure) {
    // The root sign's bytes stand in a literal of their own because a following 4 would be read as
    // part of the last hex escape. A million open brackets give nesting_limit, not malformed_text:
    // the depth is refused while reading, before the missing closing brackets can matter.
    expect_failures({
        {"", FailureReason::malformed_text},
        {"007", FailureReason::malformed_text},
        {"1+007", FailureReason::malformed_text},
        {"0x", FailureReason::malformed_text},
        {"5x", FailureReason::malformed_text},
        {"2math.sqrt(2)", FailureReason::malformed_text},
        {"1e", FailureReason::malformed_text},
        {"\xE2\x88\x9A"
         "4",
         FailureReason::malformed_text},
        {"(2)3", FailureReason::malformed_text},
        {"1 2", FailureReason::malformed_text},
        {"(1+2", FailureReason::malformed_text},
        {"(1+2, 1+2)", FailureReason::malformed_text},
        {"Div by Zero", FailureReason::malformed_text},
        {"Fraction('2.3').141592653589793", FailureReason::malformed_text},
        {"math.sqrt(2)math.sqrt(2)", FailureReason::malformed_text},
        {std::string(4301, '1'), FailureReason::digit_limit}, // refused as it is read
        {repeat("(", 1000000), FailureReason::nesting_limit},
        {repeat("(", max_nesting + 1) + "1" + repeat(")", max_nesting + 1),
         FailureReason::nesting_limit},
    });
}

// The whole text is parsed before anything is computed; then operands are
// evaluated left to right, a callee before its argument and the argument before
// the call, and the first failure decides.
TEST(Evaluate, TheFirstFailureDecides) {
    // A bare integer of 4301 digits fails while the text is parsed, so it wins over an earlier
    // "1/0". Inside Fraction('...') the same length fails only when the call is evaluated, so
    // there the division on its left comes first. "2(1/0)" is a zero division because 2 is a valid
    // value until the call itself is made, which is after the argument.
    expect_failures({
        {"1/0+", FailureReason::malformed_text},
        {"1/0+" + std::string(4301, '1'), FailureReason::digit_limit},
        {"1/0+5x", FailureReason::malformed_text},
        {"1/0+(", FailureReason::malformed_text},
        {"1/0+x", FailureReason::zero_division},
        {"1/0*2(3)", FailureReason::zero_division},
        {"x+1/0", FailureReason::unknown_name},
        {"2(3)+1/0", FailureReason::not_callable},
        {"(1+2)(1/0)", FailureReason::zero_division},
        {"x(1/0)", FailureReason::unknown_name},
        {"2(1/0)", FailureReason::zero_division},
        {"math.cos(1/0)", FailureReason::unknown_name},
        {"math.sqrt(1/0)", FailureReason::zero_division},
        {"Fraction(1/0)", FailureReason::zero_division},
        {"Fraction('1.5')(1/0)", FailureReason::zero_division},
        {"1/0+Fraction('" + std::string(4301, '1') + ".5')", FailureReason::zero_division},
        {"Fraction('" + std::string(4301, '1') + ".5')+1/0", FailureReason::digit_limit},
        {"1//0+math.pi", FailureReason::zero_division},
        {"-x+1%0", FailureReason::unknown_name},
        {"1%0-x", FailureReason::zero_division},
        // a predefined name is a value of its own until an operator or a call
        // refuses it
        {"Fraction+1/0", FailureReason::zero_division},
        {"math.sqrt-1/0", FailureReason::zero_division},
        {"'2.5'*(1/0)", FailureReason::zero_division},
    });
}

// A grammatical fault, an unknown name or member, and a fault the tokeniser finds in a token each
// give their own reason.
TEST(Evaluate, AFailureOfTheTextGivesItsReason) {
    struct Case {
        std::string text;
        FailureReason reason;
    };
    // Signs and brackets share one depth count: max_nesting signs are allowed, and the bracket
    // after them is one level too many. In "2*x+1/0" the unknown name is met before the division.
    for (const Case& c : std::vector<Case>{
             {"(2) 3", FailureReason::malformed_text},
             {"2**", FailureReason::malformed_text},
             {"(1+2", FailureReason::malformed_text},
             {"1+2)", FailureReason::malformed_text},
             {"1/0+5x", FailureReason::malformed_text},
             {"1+ " + std::string(4301, '1'), FailureReason::digit_limit},
             {repeat("-", max_nesting) + "(1)", FailureReason::nesting_limit},
             {"2*x+1/0", FailureReason::unknown_name},
             {"math.cos(0)", FailureReason::unknown_name},
             {"2**0.5 // 1j", FailureReason::unsupported_operand},
         }) {
        // Only the general failure is caught, so a zero-division failure would leave the test body
        // and fail the test.
        try {
            evaluate(c.text);
            ADD_FAILURE() << c.text.substr(0, 60) << " did not fail";
        } catch (const GeneralFailure& failure) {
            EXPECT_STREQ(reason_name(failure.reason()), reason_name(c.reason))
                << c.text.substr(0, 60);
        }
    }
}

TEST(Evaluate, NestingJustUnderTheLimit) {
    // Each text reaches exactly max_nesting levels: a bracket, a sign, a right operand of "**" and
    // a call count one each, so "(-" counts two and is repeated n / 2 times. The expected signs
    // depend on the limit's value: n signs give 7 only if n is even, and n / 2 negations give 7
    // only if n is a multiple of 4.
    const std::size_t n = max_nesting;
    expect_values({
        {repeat("(", n) + "7" + repeat(")", n), integer("7")},
        {repeat("-", n) + "7", integer("7")},
        {repeat("-", n - 1) + "7", integer("-7")},
        {repeat("1**", n) + "1", integer("1")},
        {repeat("(-", n / 2) + "7" + repeat(")", n / 2), integer("7")},
        {repeat("math.sqrt(", n) + "1" + repeat(")", n), 1.0},
    });
}

// Random texts without "**" (whose results can be arbitrarily large) give a
// value or one of the two failures.
TEST(Evaluate, RandomTextsGiveAValueOrAFailure) {
    const std::string pieces[] = {"(",          ")",  "-",  "+",
                                  "*",          "/",  "//", "%",
                                  ".",          "1",  "0",  "7",
                                  "0x1",        "e",  "j",  "'",
                                  "'1.5'",      " ",  "x",  "Fraction('2.5')",
                                  "math.sqrt(", "()", "5.", "9999999999999999999",
                                  "1e308"};
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(54321);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // From 0 to 19 pieces, so the empty text occurs too.
        const int length = static_cast<int>(random() % 20);
        char previous = ' ';
        for (int i = 0; i < length; ++i) {
            const std::string& piece = pieces[random() % std::size(pieces)];
            // Two "*" pieces in a row would form "**". Skipping leaves previous as it is, so a
            // third "*" is skipped as well; the turn is still used up, which makes the text
            // shorter than length.
            if (previous == '*' && piece[0] == '*')
                continue;
            text += piece;
            previous = text.back();
        }
        // Nothing is asserted about the value. The round fails only if something other than the
        // two failure classes is thrown or the process crashes.
        try {
            evaluate(text);
        } catch (const ZeroDivisionFailure&) {
        } catch (const GeneralFailure&) {
        }
    }
}

} // namespace
} // namespace tavrin
