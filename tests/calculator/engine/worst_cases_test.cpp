// The costliest texts the keypad can build, by family. Each gives a whole result or "Error", and
// the same text always gives the same answer: the budget of one "=" decides from the text alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/engine/display_result.h"
#include "calculator/engine/next_display.h"
#include "tests/calculator/engine/worst_case_texts.h"

namespace {

using tavrin::nested_big_sums;
using tavrin::repeat;

struct Shown {
    std::string display;
    std::string shown; // after "="
};

void expect_shown(const std::vector<Shown>& cases) {
    for (const Shown& c : cases) {
        const std::string first = tavrin::next_display(c.display, "=");
        EXPECT_EQ(first, c.shown) << "display " << c.display.substr(0, 60) << "... ("
                                  << c.display.size() << " bytes)";
        EXPECT_EQ(tavrin::next_display(c.display, "="), first) << c.display.substr(0, 60);
    }
}

TEST(WorstCases, NestedBigSums) {
    expect_shown({
        {nested_big_sums(3), "4"},
        {nested_big_sums(20), "21"},
        {nested_big_sums(190), "Error"},
        {nested_big_sums(400), "Error"},
    });
}

TEST(WorstCases, LongTexts) {
    expect_shown({
        {repeat("1+", 100000) + "1", "100001"},
        {repeat("1+", 1000000) + "1", "Error"},
        {repeat("1.1+", 1000) + "1", "1101"},
        {repeat("1.1+", 250000) + "1", "Error"},
        {repeat("π+", 300000) + "π", "Error"},
        {repeat("√2+", 300000) + "1", "Error"},
        {repeat("7", 1000000), "Error"},
        {repeat("(", 3000000), "Error"},
    });
}

TEST(WorstCases, LongResultsAreWholeOrAnError) {
    expect_shown({
        {"1.0÷(10××40000)×7", "0." + std::string(39999, '0') + "7"},
        {"10.0××40000", "1" + std::string(40000, '0')},
        // Too long to show within the budget: an error rather than a part of the digits.
        {"1.0÷(10××100000)", "Error"},
        {"10.0××999999", "Error"},
        // A rational below the smallest decimal quotient is a zero, however many places it has.
        {"1.0÷(10××1000030)", "0"},
        {"0.5××3400000", "0"},
    });
}

TEST(WorstCases, DeepBrackets) {
    expect_shown({
        {repeat("(", 500) + "1" + repeat(")", 500), "1"},
        {repeat("(", 501) + "1" + repeat(")", 501), "Error"},
        {repeat("(2××4194303+", 5) + "0" + repeat(")", 5) + "÷÷2××4194303", "5"},
        {repeat("(2××4194303+", 400) + "0" + repeat(")", 400) + "÷÷2××4194303", "Error"},
        {repeat("(√2+", 400) + "0" + repeat(")", 400), "565.6854249492413"},
    });
}

// The keys go on working on the longest displays; "=" on a text past the length it evaluates is
// "Error" at once, and on the longest run of "π" below it, whose rewriting grows the most, too.
TEST(WorstCases, KeysOnLongDisplays) {
    const std::string pis = repeat("π", 666500);
    const std::string past = repeat("1", tavrin::LONGEST_EVALUATED_DISPLAY + 1);
    for (const std::string& display : {pis, past}) {
        EXPECT_EQ(tavrin::next_display(display, "="), "Error") << display.size() << " bytes";
        EXPECT_EQ(tavrin::next_display(display, "1"), display + "1");
        EXPECT_EQ(tavrin::next_display(display, "←"),
                  display.substr(0, display.size() - (display == pis ? 2 : 1)));
        EXPECT_EQ(tavrin::next_display(display, "±"), "-" + display);
        EXPECT_EQ(tavrin::next_display(display, "C"), "0");
    }
}

} // namespace
