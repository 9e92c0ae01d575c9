#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/engine/next_display.h"
#include "text/utf8.h"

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

// Keys pressed one by one from "0", each a label of the keypad: "x²" is one key, every other
// character of the string another.
std::string press_keys(std::string_view keys) {
    std::string display = "0";
    for (std::size_t at = 0; at < keys.size();) {
        std::size_t length = 1;
        if (keys.substr(at, 3) == "x²")
            length = 3;
        else
            while (at + length < keys.size() && tavrin::is_continuation_byte(keys[at + length]))
                ++length;
        display = tavrin::next_display(display, keys.substr(at, length));
        at += length;
    }
    return display;
}

struct KeySequence {
    std::string_view keys;
    std::string_view shown;
};

// "x²" squares the operand before it, binding more tightly than a power: n squares in a row raise
// it to 2 ** n, and a power after them applies to that square. A number directly after a square
// is malformed rather than joined to its exponent.
TEST(NextDisplay, SquaresBindToTheOperandBeforeThem) {
    const KeySequence sequences[] = {
        {"2x²x²x²=", "256"},
        {"0.5x²x²x²=", "0.00390625"},
        {"√2x²x²=", "4.000000000000001"}, // one power of the binary64 root, not two
        {"(1+2)x²x²=", "81"},
        {"2x²××3=", "64"},
        {"2x²x²××3=", "4096"},
        {"2x²××-1=", "0.25"},
        {"2××3x²=", "512"},
        {"2××3x²××2=", "2417851639229258349412352"}, // 2 ** (9 ** 2)
        {"3x²××3x²=", "387420489"},
        {"2x²±=", "-4"}, // -2x²: the sign applies after the square
        {"2x²x²x²±=", "-256"},
        {"2x²××3±=", "-64"},
        {"0x²x²××-1=", "Div by Zero"},
        {"0x²←15x²=", "441"}, // 0x15, a hexadecimal numeral, squared
        {"0x²←15x²××2=", "194481"},
        {"(1÷0+x²←)=", "Div by Zero"},
        // a point after the exponent makes it floating
        {"2x².=", "4.0"},
        {"2x²x².=", "16.0"},
        {"2x².××3=", "64.0"},
        {"2x².x²=", "16.0"},
        // a single square followed by another operator or ")" reads as before
        {"2x²+1=", "5"},
        {"2x²×3=", "12"},
        {"2x²÷÷3=", "1"},
        {"(2x²)=", "4"},
        {"2.5x²=", "6.25"},
        {"√2x²=", "2.0000000000000004"},
        {"πx²=", "9.869604401089357120529513783"},
        // a number directly after a square
        {"2x²3=", "Error"},
        {"2x²x²3=", "Error"},
        {"2x².5=", "Error"},
        {"2x²π=", "Error"},
        {"(1+2)x²0=", "Error"},
        {"1÷0+2x²3=", "Error"}, // malformed before anything is computed
        {"2x²←3=", "Error"},    // 2x3
    };
    for (const KeySequence& sequence : sequences)
        EXPECT_EQ(press_keys(sequence.keys), sequence.shown) << "keys " << sequence.keys;
    EXPECT_EQ(press_keys("2××3x²x²x²="), press_keys("2××6561=")); // 2 ** (3 ** 8)
}

} // namespace
