#include <gtest/gtest.h>

#include <string_view>

#include "calculator/engine/next_display.h"

namespace {

struct KeyPress {
    std::string_view before;
    std::string_view key;
    std::string_view after;
};

TEST(NextDisplay, FollowsTheKeyRulesInTheirOrder) {
    const KeyPress presses[] = {
        // "C" clears anything.
        {"12+3", "C", "0"},
        {"Error", "C", "0"},
        {"Div by Zero", "C", "0"},
        {"", "C", "0"},
        // "←" removes one character; one character or none gives "0".
        {"7", "←", "0"},
        {"12", "←", "1"},
        {"", "←", "0"},
        {"÷", "←", "0"},
        {"3÷", "←", "3"},
        {"5x²", "←", "5x"},
        {"√", "←", "0"},
        {"Error", "←", "Erro"},
        // "±" puts "-" before the whole text or takes it away.
        {"0", "±", "0"},
        {"5", "±", "-5"},
        {"-5", "±", "5"},
        {"12+3", "±", "-12+3"},
        {"-12+3", "±", "12+3"},
        {"-", "±", ""},
        {"", "±", "-"},
        {"--5", "±", "-5"},
        {"Div by Zero", "±", "-Div by Zero"},
        // "=" shows the result or an error text.
        {"1÷0", "=", "Div by Zero"},
        {"2+", "=", "Error"},
        {"Error", "=", "Error"},
        {"Div by Zero", "=", "Error"},
        {"", "=", "Error"},
        {"2π", "=", "Error"},
        {"1÷4", "=", "0.25"},
        {"1.0÷4", "=", "0.25"},
        // An error text ignores continuation keys and is replaced by any other key.
        {"Error", "÷", "Error"},
        {"Error", "×", "Error"},
        {"Error", "-", "Error"},
        {"Error", "+", "Error"},
        {"Error", "%", "Error"},
        {"Error", ".", "Error"},
        {"Error", ")", "Error"},
        {"Error", "x²", "Error"},
        {"Div by Zero", "÷", "Div by Zero"},
        {"Div by Zero", "x²", "Div by Zero"},
        {"Error", "8", "8"},
        {"Error", "√", "√"},
        {"Div by Zero", "π", "π"},
        {"Div by Zero", "(", "("},
        {"Div by Zero", "0", "0"},
        // Only the exact error texts count: edited ones are ordinary text.
        {"Erro", "+", "Erro+"},
        {"-Div by Zero", "5", "-Div by Zero5"},
        {"error", "5", "error5"},
        // A lone "0" takes continuation keys after it and is replaced by any other key.
        {"0", "-", "0-"},
        {"0", ".", "0."},
        {"0", "x²", "0x²"},
        {"0", ")", "0)"},
        {"0", "%", "0%"},
        {"0", "÷", "0÷"},
        {"0", "5", "5"},
        {"0", "√", "√"},
        {"0", "π", "π"},
        {"0", "(", "("},
        {"0", "0", "0"},
        // Everything else is appended, valid or not.
        {"-0", "5", "-05"},
        {"5+", "×", "5+×"},
        {"1.5", ".", "1.5."},
        {"5", "2", "52"},
        {"", "7", "7"},
        {"", "+", "+"},
        {"0.25", "x²", "0.25x²"},
    };
    for (const KeyPress& press : presses)
        EXPECT_EQ(tavrin::next_display(press.before, press.key), press.after)
            << "display " << press.before << ", key " << press.key;
}

TEST(NextDisplay, BackspaceRemovesAWholeCharacterOutsideTheBasicPlane) {
    // Such a character is two UTF-16 code units; it goes as one, never leaving half a pair.
    EXPECT_EQ(tavrin::next_display("1\U0001D7DA", "←"), "1");
    EXPECT_EQ(tavrin::next_display("\U0001D7DA", "←"), "0");
    EXPECT_EQ(tavrin::next_display("\U0001D7DA1", "←"), "\U0001D7DA");
}

TEST(NextDisplay, KeySequencesBuildAndEvaluateTheText) {
    auto press = [](std::string_view display, std::initializer_list<std::string_view> keys) {
        std::string text(display);
        for (std::string_view key : keys)
            text = tavrin::next_display(text, key);
        return text;
    };
    EXPECT_EQ(press("0", {"1", "÷", "0", "=", "C"}), "0");
    EXPECT_EQ(press("0", {"1", "÷", "0", "=", "+", "8"}), "8");
    EXPECT_EQ(press("0", {"0", "x²", "←", "1", "5", "="}), "21");
    EXPECT_EQ(press("0", {"2", "×", "π", "=", "-", "π", "="}), "3.141592653589793");
    EXPECT_EQ(press("0", {"6", "÷", "3", "=", "2"}), "2.02");
    EXPECT_EQ(press("0", {"5", "-", "5", "=", "2"}), "2");
    EXPECT_EQ(press("0", {"√", "2", "x²", "="}), "2.0000000000000004");
    EXPECT_EQ(press("0", {"(", "1", "÷", "0", "+", "x²", "←", ")", "="}), "Div by Zero");
}

} // namespace
