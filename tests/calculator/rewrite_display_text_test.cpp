/*
 * Checks tavrin::rewrite_display_text with tables that pair a display text with the exact
 * expression text expected from it. Nothing is evaluated, so malformed input has an expected
 * output too: what the rewriting does not recognise comes through unchanged.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "calculator/engine/rewrite_display_text.h"

namespace {

struct Rewriting {
    std::string_view display;
    std::string_view expression;
};

// A mismatch does not stop the loop, so one run reports each failing pair of a table.
void expect_rewritings(std::initializer_list<Rewriting> cases) {
    for (const Rewriting& c : cases)
        EXPECT_EQ(tavrin::rewrite_display_text(c.display), c.expression) << "display " << c.display;
}

TEST(RewriteDisplayText, ReplacesTheKeypadSymbols) {
    expect_rewritings({
        {"1÷3", "1/3"},
        {"2.5x²", "Fraction('2.5')**2"},
        {"√2+π", "math.sqrt(2)+Fraction('3.141592653589793')"},
        {"√2.25×2", "math.sqrt(Fraction('2.25'))*2"},
        {"7÷÷2", "7//2"},
        {"2××10", "2**10"},
        {"(1+2)x²-3%2", "(1+2)**2-3%2"},
        {"", ""},
    });
}

// The number may end in a point but not begin with one. In "√1.2.3" it is 1.2, and ".3" stays
// behind outside the parenthesis.
TEST(RewriteDisplayText, ARootTakesOnlyTheNumberWrittenDirectlyAfterIt) {
    expect_rewritings({
        {"√2x²", "math.sqrt(2)**2"},
        {"√7.", "math.sqrt(7.)"},
        {"√7.x²", "math.sqrt(7.)**2"},
        {"√1.2.3", "math.sqrt(Fraction('1.2')).3"},
        {"√007", "math.sqrt(007)"},
        {"2√4", "2math.sqrt(4)"},
        {"√√4", "√math.sqrt(4)"},
        {"√(4)", "√(4)"},
        {"√.5", "√.5"},
        {"√-4", "√-4"},
        {"√", "√"},
        {"√x²", "√**2"},
    });
}

TEST(RewriteDisplayText, NumbersWithAPointAndDigitsOnBothSidesBecomeRationals) {
    expect_rewritings({
        {"0.1+.2", "Fraction('0.1')+.2"},
        {"1.+2", "1.+2"},
        {"007", "007"},
        {"1+007.5", "1+Fraction('007.5')"},
        {"1.5.3", "Fraction('1.5').3"},
        {"1.2.3.4", "Fraction('1.2').Fraction('3.4')"},
        {"1..2", "1..2"},
        {"10.××300", "10.**300"},
        // Earlier result texts pass through the same steps.
        {"1e-05+1", "1e-05+1"},
        {"3.3333333333333335e-05", "Fraction('3.3333333333333335')e-05"},
        {"(1.7319121124709868e-16+2.8284271247461903j)",
         "(Fraction('1.7319121124709868')e-16+Fraction('2.8284271247461903')j)"},
        {"0x15", "0x15"},
        {"Div by Zero", "Div by Zero"},
        // Only the ASCII digits are digits.
        {"√٣", "√٣"},
        {"١.٥", "١.٥"},
    });
}

// In "ππ" neither symbol has a digit beside it, so both become digits and run together; the first
// number then ends at the second point, which leaves ".141592653589793" over.
TEST(RewriteDisplayText, PiBecomesItsDigitsBeforeRootsAndNumbers) {
    expect_rewritings({
        {"π", "Fraction('3.141592653589793')"},
        {"-π", "-Fraction('3.141592653589793')"},
        {"π×π", "Fraction('3.141592653589793')*Fraction('3.141592653589793')"},
        {"√π", "math.sqrt(Fraction('3.141592653589793'))"},
        {"πx²", "Fraction('3.141592653589793')**2"},
        {"2x²π", "2**Fraction('23.141592653589793')"}, // "²" is no digit

        {"ππ", "Fraction('3.1415926535897933').141592653589793"},
        {"π.5", "Fraction('3.141592653589793').5"},
        {"π٣", "Fraction('3.141592653589793')٣"},
    });
}

// Only the symbol next to the digit stays: in "2ππ" the second "π" has a "π" before it, not a
// digit, and is replaced.
TEST(RewriteDisplayText, APiBesideADigitStaysAndLeavesTheTextMalformed) {
    // Its digits would otherwise run together with the neighbouring ones (2π as 23.14...).
    expect_rewritings({
        {"2π", "2π"},
        {"π2", "π2"},
        {"12π3", "12π3"},
        {"√2π", "math.sqrt(2)π"},
        {"1÷0+2π", "1/0+2π"},
        {"2ππ", "2πFraction('3.141592653589793')"},
    });
}

} // namespace
