/*
 * Checks how keypad text is turned into expression text, with one table of display and expected
 * pairs per rule. The tables go through expect_rewritings, which compares the whole output of
 * tavrin::rewrite_display_text exactly. The rules meet in one text, so many cases mix symbols to
 * fix which rule acts first. Malformed input is not refused here: the cases fix the text it comes
 * out as.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "calculator/engine/rewrite_display_text.h"
#include "tests/support/repeated_text.h"

namespace {

struct Rewriting {
    std::string_view display;
    std::string_view expression;
};

void expect_rewritings(std::initializer_list<Rewriting> cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong cases of a
    // table.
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

// Characters whose first byte begins a keypad symbol, and symbols cut short at the end of the text.
TEST(RewriteDisplayText, TextThatOnlyBeginsLikeAKeypadSymbolPassesThrough) {
    // In UTF-8 "é" shares its first byte C3 with "×", "ϕ" shares CF with "π", and "³" shares C2
    // with "²", so a match on the first byte alone would damage them. In "xx²" the first x stays
    // and only the second belongs to the square.
    expect_rewritings({
        {"é×2", "é*2"},
        {"2ϕ3", "2ϕ3"},
        {"x", "x"},
        {"2x³", "2x³"},
        {"xx²", "x**2"},
        {"2\xC3", "2\xC3"},
        {"\xCF", "\xCF"},
        {"2x\xC2", "2x\xC2"},
    });
}

TEST(RewriteDisplayText, ARootTakesOnlyTheNumberWrittenDirectlyAfterIt) {
    // The number may end in a point, but a second point ends it: "√1.2.3" takes 1.2 and leaves
    // ".3". In "√√4" only the second root has a digit directly after it, so the first stays.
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

TEST(RewriteDisplayText, PiBecomesItsDigitsBeforeRootsAndNumbers) {
    // In "ππ" the two expansions join before numbers are sought, so the first number takes the
    // leading 3 of the second and ends at its point.
    expect_rewritings({
        {"π", "Fraction('3.141592653589793')"},
        {"-π", "-Fraction('3.141592653589793')"},
        {"π×π", "Fraction('3.141592653589793')*Fraction('3.141592653589793')"},
        {"√π", "math.sqrt(Fraction('3.141592653589793'))"},
        {"πx²", "Fraction('3.141592653589793')**2"},
        {"ππ", "Fraction('3.1415926535897933').141592653589793"},
        {"π.5", "Fraction('3.141592653589793').5"},
        {"π٣", "Fraction('3.141592653589793')٣"},
    });
}

// The neighbour is judged in the display text: in "2ππ" the second π follows a π, not a digit, so
// it is still replaced.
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

// n squares in a row are one power 2 ** n; "^" binds it to the primary before it when its
// result is raised further.
TEST(RewriteDisplayText, ARunOfSquaresIsOnePowerOfTheOperandBeforeIt) {
    // Three squares give 2 ** 3 = 8, hence "2**8". A display "^" is doubled so that it cannot be
    // mistaken for the single "^" made here.
    expect_rewritings({
        {"2x²x²x²", "2**8"},
        {"0.5x²x²x²", "Fraction('0.5')**8"},
        {"√2x²x²", "math.sqrt(2)**4"},
        {"(1+2)x²x²", "(1+2)**4"},
        {"-2x²x²x²", "-2**8"},
        {"2××3x²", "2**3**2"},
        {"2××3x²x²x²", "2**3**8"},
        {"x²x²", "**4"},
        {"0x15x²", "0x15**2"},
        {"0x²x²", "0**4"},
        {"0xx²", "0x**2"},
        {"2x²x", "2**2x"},
        {"2x²×3", "2**2*3"},
        {"2x²÷÷3", "2**2//3"},
        {"2x²)", "2**2)"},
        {"2x².", "2**2."},
        {"2x²٣", "2**2٣"}, // only the ASCII digits are digits
        // raised further
        {"2x²××3", "2^2**3"},
        {"2x²x²××-1", "2^4**-1"},
        {"2x²×××3", "2^2***3"},
        {"2××3x²××2", "2**3^2**2"},
        {"(1+2)x²××2", "(1+2)^2**2"},
        {"√2x²××3", "math.sqrt(2)^2**3"},
        {"0x15x²××2", "0x15^2**2"},
        {"2x².××3", "2^2.**3"},
        {"2x².x²", "2^2.**2"},
        {"2x².x²××3", "2^2.^2**3"},
        {"1e-05x²××2", "1e-05^2**2"},
        // a "^" of the display text itself never makes a power
        {"2^3", "2^^3"},
        {"2x²^3", "2**2^^3"},
    });
    // 2 ** 70 does not fit in 64 bits, so this exponent would come out wrong from a 64-bit shift.
    std::string seventy_squares = "3";
    seventy_squares += tavrin::repeat("x²", 70);
    expect_rewritings({{seventy_squares, "3**1180591620717411303424"}}); // 2 ** 70
}

// Only the run touching the number stays: in "2x²x²3x²" the last square has nothing after it and
// becomes "**2".
TEST(RewriteDisplayText, ANumberDirectlyAfterASquareLeavesItInTheText) {
    // Its digits would otherwise join the exponent (2x²3 as 2**23, 2x²π as 2**23.14...).
    expect_rewritings({
        {"2x²3", "2x²3"},
        {"2x²x²3", "2x²x²3"},
        {"2x².5", "2x².5"},
        {"2x²π", "2x²Fraction('3.141592653589793')"},
        {"2x².π", "2x².Fraction('3.141592653589793')"},
        {"(1)x²0", "(1)x²0"},
        {"1÷0+2x²3", "1/0+2x²3"},
        {"2x²x²3x²", "2x²x²3**2"},
    });
}

} // namespace
