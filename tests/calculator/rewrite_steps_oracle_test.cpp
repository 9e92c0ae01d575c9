// The rewriting scans the text in two passes; here it is checked against the six substitutions
// done one after another over the whole text, with regular expressions, on random keypad texts.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "calculator/engine/rewrite_display_text.h"

namespace {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(from, at);
        out.append(text, at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos)
            return out;
        out += to;
        at = found + from.size();
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Step 3: a "π" beside a digit stays; every other one becomes digits.
std::string replace_pi(const std::string& text) {
    const std::string pi = "π";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, pi.size(), pi) != 0) {
            out += text[i++];
            continue;
        }
        const bool digit_before = i > 0 && is_digit(text[i - 1]);
        const bool digit_after = i + pi.size() < text.size() && is_digit(text[i + pi.size()]);
        out += digit_before || digit_after ? pi : "3.141592653589793";
        i += pi.size();
    }
    return out;
}

bool starts_with_at(const std::string& text, std::size_t at, std::string_view piece) {
    return at <= text.size() && text.compare(at, piece.size(), piece) == 0;
}

// Step 5: a run of n "x²" becomes "**" and the digits of 2 ** n; "^" in place of "**" when the
// run, after an optional point, is followed by "**" or by another "x²" (its result is raised
// further). A run followed by a digit or a "π" that stayed, directly or after a point, stays.
std::string replace_squares(const std::string& text) {
    const std::string square = "x²";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (starts_with_at(text, end, square))
            end += square.size();
        if (end == i) {
            out += text[i++];
            continue;
        }
        const std::string run = text.substr(i, end - i);
        i = end;
        const std::size_t next = end < text.size() && text[end] == '.' ? end + 1 : end;
        if (next < text.size() && (is_digit(text[next]) || starts_with_at(text, next, "π"))) {
            out += run;
            continue;
        }
        const bool raised = starts_with_at(text, next, "**") || starts_with_at(text, next, square);
        out += raised ? "^" : "**";
        out += std::to_string(1ULL << (run.size() / square.size()));
    }
    return out;
}

std::string replace_numbers(const std::string& text) {
    static const std::regex number("[0-9]+\\.[0-9]+|[0-9]+");
    std::string out;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
        out.append(text, at, static_cast<std::size_t>(it->position()) - at);
        const std::string match = it->str();
        out += match.find('.') == std::string::npos ? match : "Fraction('" + match + "')";
        at = static_cast<std::size_t>(it->position() + it->length());
    }
    out.append(text, at);
    return out;
}

std::string six_substitutions(std::string text) {
    static const std::regex root("\xE2\x88\x9A([0-9]+\\.?[0-9]*)");
    text = replace_all(text, "×", "*");
    text = replace_all(text, "÷", "/");
    text = replace_pi(text);
    text = std::regex_replace(text, root, "math.sqrt($1)");
    text = replace_squares(text);
    return replace_numbers(text);
}

TEST(RewriteDisplayText, AgreesWithTheSixSubstitutionsInTurn) {
    const std::array<std::string_view, 28> pieces = {
        "0",  "1", "2", "7", "9", ".", ".", "×", "÷", "π", "π", "√", "√",          "x²",
        "x²", "x", "²", "(", ")", "+", "-", "%", "e", "j", " ", "٣", "\U0001D7DA", "××"};
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 14);
    for (int round = 0; round < 5000; ++round) {
        std::string display;
        for (int n = length(random); n > 0; --n)
            display += pieces[piece(random)];
        ASSERT_EQ(tavrin::rewrite_display_text(display), six_substitutions(display))
            << "display " << display;
    }
}

} // namespace
