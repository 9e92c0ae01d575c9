#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calculator/engine/display_result.h"
#include "calculator/values/failures.h"
#include "tests/support/repeated_text.h"

namespace {

using tavrin::display_result;
using tavrin::FailureReason;
using tavrin::GeneralFailure;
using tavrin::ZeroDivisionFailure;

struct Result {
    std::string display;
    std::string result;
};

void expect_results(std::initializer_list<Result> cases) {
    for (const Result& c : cases) {
        try {
            EXPECT_EQ(display_result(c.display), c.result) << "display " << c.display;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "display " << c.display << " failed: " << failure.what();
        }
    }
}

// Each display text fails with the general failure for `reason` ("malformed text", ...).
void expect_general_failures(std::string_view reason,
                             std::initializer_list<std::string_view> displays) {
    for (std::string_view display : displays) {
        try {
            display_result(display);
            ADD_FAILURE() << "display " << display << " did not fail";
        } catch (const GeneralFailure& failure) {
            EXPECT_EQ(std::string_view(tavrin::reason_name(failure.reason())), reason)
                << "display " << display;
        }
    }
}

void expect_zero_division_failures(std::initializer_list<std::string_view> displays) {
    for (std::string_view display : displays)
        EXPECT_THROW(display_result(display), ZeroDivisionFailure) << "display " << display;
}

std::string one_and_zeros(std::size_t zeros) {
    std::string text(zeros + 1, '0');
    text.front() = '1';
    return text;
}

TEST(DisplayResult, RationalsShowTheirDecimalQuotientOf28SignificantDigits) {
    expect_results({
        {"1.0÷3", "0.3333333333333333333333333333"},
        {"2.0÷3", "0.6666666666666666666666666667"},
        {"6.0÷3", "2"},
        {"10.0×10", "100"},
        {"0.5-1.5", "-1"},
        {"0.1+0.2", "0.3"},
        {"2.0-2.0", "0"},
        {"1.0÷8", "0.125"},
        {"2.5x²", "6.25"},
        {"5.5%2", "1.5"},
        {"-7.5%2", "0.5"},
        {"0.5××-1", "2"},
        {"12345678901234567890123456789.0×1", "12345678901234567890123456790"},
        {"99999999999999999999999999985.0×1", "99999999999999999999999999980"},
        {"0.5××100", "0.0000000000000000000000000000007888609052210118054117285653"},
    });
}

TEST(DisplayResult, FloatingResultsShowTheirShortestRoundTripText) {
    expect_results({
        {"1÷3", "0.3333333333333333"},
        {"6÷3", "2.0"},
        {"0.1+.2", "0.30000000000000004"},
        {"1.+2", "3.0"},
        {"0.", "0.0"},
        {"2××-1", "0.5"},
        {"1÷30000", "3.3333333333333335e-05"},
        {"1÷10000", "0.0001"},
        {"1÷100000", "1e-05"},
        {"1234567890123456÷1", "1234567890123456.0"},
        {"10000000000000000÷1", "1e+16"},
        {"0.×-1", "-0.0"},
        {"10.××300×10.××300", "inf"},
        {"7.÷÷2", "3.0"},
    });
    expect_general_failures("overflow", {"10.××400"});
}

TEST(DisplayResult, IntegersShowAllTheirDigits) {
    expect_results({
        {"2x²", "4"},
        {"-2x²", "-4"},
        {"5%3", "2"},
        {"-7%3", "2"},
        {"7÷÷2", "3"},
        {"7.5÷÷2", "3"},
        {"2××10", "1024"},
        {"12345678901234567890123456789×1", "12345678901234567890123456789"},
        {"0x15", "21"}, // "0", "x²", "←", "1", "5"
    });
    expect_general_failures("malformed text", {"5%"});
}

TEST(DisplayResult, ARootTakesTheNumberDirectlyAfterIt) {
    expect_results({
        {"√2", "1.4142135623730951"},
        {"√4", "2.0"},
        {"√2.25", "1.5"},
        {"√7.", "2.6457513110645907"},
        {"√2x²", "2.0000000000000004"},
        {"√16+√9", "7.0"},
    });
    expect_general_failures("malformed text", {"√(4)", "√.5", "√", "√-4", "√√4", "2√4"});
}

TEST(DisplayResult, PiIsItsShortestDecimalAsARational) {
    expect_results({
        {"π", "3.141592653589793"},
        {"-π", "-3.141592653589793"},
        {"2×π", "6.283185307179586"},
        {"π×2", "6.283185307179586"},
        {"π×π", "9.869604401089357120529513783"},
        {"√π", "1.7724538509055159"},
        {"(2)×π", "6.283185307179586"},
        {"πx²", "9.869604401089357120529513783"},
    });
    expect_general_failures("malformed text", {"ππ", "π.5", "2.π"});
}

TEST(DisplayResult, ADigitBesidePiIsMalformedRatherThanJoinedToItsDigits) {
    expect_general_failures("malformed text", {"2π", "π2", "√2π", "12π3", "2ππ"});
    // Malformed before anything is computed: not the division by zero in front of it.
    expect_general_failures("malformed text", {"1÷0+2π", "1÷0+π3"});
}

TEST(DisplayResult, LeadingZerosStayAndOnlyIntegerLiteralsRejectThem) {
    expect_results({
        {"1+00", "1"},
        {"1+007.5", "8.5"},
        {"05.", "5.0"},
        {"√007.5", "2.7386127875258306"},
    });
    expect_general_failures("malformed text", {"1+007", "√007"});
}

TEST(DisplayResult, ComplexResults) {
    expect_results({
        {"(-8)××0.5", "(1.7319121124709868e-16+2.8284271247461903j)"},
        {"-8××0.5", "-2.8284271247461903"}, // the sign applies after the power
    });
}

TEST(DisplayResult, EarlierResultTextsCanBeComputedFurther) {
    expect_results({
        {"2.0000000000000004-2", "0.0000000000000004"},
        {"0.3333333333333333333333333333×3", "0.9999999999999999999999999999"},
        {"1e-05+1", "1.00001"},
        {"-0.0+1", "1"},
        {"2j+1", "(1+2j)"},
        {"1e+16+1", "1e+16"},
    });
    expect_general_failures("malformed text", {"3.3333333333333335e-05+1",
                                               "(1.7319121124709868e-16+2.8284271247461903j)"});
    expect_general_failures("unknown name", {"inf", "inf+1"});
}

TEST(DisplayResult, IntegerResultsHaveAtMost4300Digits) {
    expect_results({
        {"10××4299", one_and_zeros(4299)},
        {"10.0××4300", one_and_zeros(4300)}, // a rational result has no digit limit
    });
    expect_general_failures("digit limit", {"10××4300", "10××4299×10"});
    // An integer literal of 4300 digits is accepted, one of 4301 is not.
    expect_results({{one_and_zeros(4299), one_and_zeros(4299)}});
    expect_general_failures("digit limit", {one_and_zeros(4300)});
}

// A run of squares is one power whose exponent is an integer literal, judged as the same power
// typed with "××" is: its exponent has at most 4300 digits, and the work budget and the digit
// limit of the result apply as they do there.
TEST(DisplayResult, ARunOfSquaresIsOnePowerWithAnIntegerExponent) {
    expect_results({
        {"1" + tavrin::repeat("x²", 14284), "1"}, // 2 ** 14284 has 4300 digits
        {"-1" + tavrin::repeat("x²", 14284), "-1"},
        {"10" + tavrin::repeat("x²", 12), display_result("10××4096")},
        {"10.0" + tavrin::repeat("x²", 12) + "××2", display_result("10.0××8192")},
    });
    // 2 ** 14285 has 4301 digits: the run stays in the text, malformed as such a literal is.
    expect_general_failures("malformed text", {"1" + tavrin::repeat("x²", 14285),
                                               "1÷0+1" + tavrin::repeat("x²", 14285),
                                               "1" + tavrin::repeat("x²", 100000)});
    expect_general_failures("digit limit", {"10" + tavrin::repeat("x²", 13)});
}

TEST(DisplayResult, FailureClasses) {
    expect_zero_division_failures({"1÷0", "1.5÷0", "5%0", "0××-1", "7÷÷0", "(1÷0+x)", "1÷0×2(3)"});
    expect_general_failures("malformed text", {"2+", "", "Div by Zero", "1÷0+", "(1+2", "1+2)",
                                               "5x", "0x", "×2", "2^3", "2x²^3", "^2", "2^^3"});
    expect_general_failures("unknown name", {"Error", "(x+1÷0)"});
    expect_general_failures("not callable", {"2(3)"});
}

// Only a division by zero shows "Div by Zero"; every other reason shows "Error".
TEST(DisplayResult, EachReasonHasItsErrorText) {
    for (int i = 0; i <= static_cast<int>(FailureReason::zero_division); ++i) {
        const auto reason = static_cast<FailureReason>(i);
        EXPECT_EQ(tavrin::error_text(reason),
                  reason == FailureReason::zero_division ? "Div by Zero" : "Error")
            << tavrin::reason_name(reason);
    }
}

// Exact work is limited per "=": the evaluation and its result text share one budget.
TEST(DisplayResult, LargeComputationsAreRefusedWithinOneBudget) {
    // Rationals of millions of bits (π to the 2 ** 18 and 2 ** 17): their powers and decimal
    // quotients are refused.
    expect_general_failures("work budget",
                            {"π" + tavrin::repeat("x²", 18), "π" + tavrin::repeat("x²", 17)});
    // 9 ** 387420489 is refused by its size alone.
    expect_general_failures("exact size limit", {"9××9××9"});
    expect_results({{"3××2000000-3××2000000", "0"}, {"1.5××100000÷1.5××99999", "1.5"}});
}

} // namespace
