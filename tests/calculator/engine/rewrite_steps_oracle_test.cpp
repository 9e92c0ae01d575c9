// The rewriting scans the text in two passes; here it is checked against the six substitutions
// (and the doubling of the text's own "^") done one after another over the whole text, each pattern
// matched leftmost and longest as its regular expression would be, on random keypad texts.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "calculator/engine/rewrite_display_text.h"
#include "tests/support/repeated_text.h"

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

std::size_t digits_from(const std::string& text, std::size_t at) {
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

// Step 4: "√(\d+\.?\d*)" becomes "math.sqrt(\1)".
std::string replace_roots(const std::string& text) {
    const std::string root = "√";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i + root.size();
        if (text.compare(i, root.size(), root) != 0 || start >= text.size() ||
            !is_digit(text[start])) {
            out += text[i++];
            continue;
        }
        std::size_t end = digits_from(text, start);
        if (end < text.size() && text[end] == '.')
            end = digits_from(text, end + 1);
        out += "math.sqrt(" + text.substr(start, end - start) + ")";
        i = end;
    }
    return out;
}

// Step 6: each match of "\d+\.\d+|\d+"; one with a point becomes Fraction('...').
std::string replace_numbers(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!is_digit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = digits_from(text, i);
        const bool fraction = end + 1 < text.size() && text[end] == '.' && is_digit(text[end + 1]);
        if (fraction)
            end = digits_from(text, end + 1);
        const std::string match = text.substr(i, end - i);
        out += fraction ? "Fraction('" + match + "')" : match;
        i = end;
    }
    return out;
}

std::string substitutions_in_turn(std::string text) {
    text = replace_all(text, "^", "^^"); // before the squares make a "^" of their own
    text = replace_all(text, "×", "*");
    text = replace_all(text, "÷", "/");
    text = replace_pi(text);
    text = replace_roots(text);
    text = replace_squares(text);
    return replace_numbers(text);
}

// "∛" begins with two of the three bytes of "√".
constexpr std::array<std::string_view, 30> pieces = {
    "^",  "0", "1", "2", "7", "9", ".", ".", "×", "÷", "π", "π", "√",          "√",  "x²",
    "x²", "x", "²", "(", ")", "+", "-", "%", "e", "j", " ", "٣", "\U0001D7DA", "××", "∛"};

TEST(RewriteDisplayText, AgreesWithTheSubstitutionsInTurn) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 14);
    for (int round = 0; round < 5000; ++round) {
        std::string display;
        for (int n = length(random); n > 0; --n)
            display += pieces[piece(random)];
        const std::string rewritten = tavrin::rewrite_display_text(display);
        ASSERT_EQ(rewritten, substitutions_in_turn(display)) << "display " << display;
        const std::size_t capacity = tavrin::rewritten_capacity(display);
        ASSERT_LE(rewritten.size(), capacity) << "display " << display;
        ASSERT_LE(static_cast<double>(capacity),
                  tavrin::REWRITTEN_BYTES_PER_BYTE * static_cast<double>(display.size()))
            << "display " << display;
    }
}

// A text past SHORT_DISPLAY_BYTES is allocated for what a count of its bytes allows: never less
// than its rewriting, and never more than REWRITTEN_BYTES_PER_BYTE a byte.
TEST(RewriteDisplayText, LongTextsAreAllocatedForTheirWholeRewriting) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    for (int round = 0; round < 40; ++round) {
        std::string display;
        while (display.size() <= tavrin::SHORT_DISPLAY_BYTES)
            display += pieces[piece(random)];
        const std::size_t capacity = tavrin::rewritten_capacity(display);
        EXPECT_LE(tavrin::rewrite_display_text(display).size(), capacity) << "display " << display;
        EXPECT_LE(static_cast<double>(capacity),
                  tavrin::REWRITTEN_BYTES_PER_BYTE * static_cast<double>(display.size()));
    }
    const std::string pis = tavrin::repeat("π", tavrin::SHORT_DISPLAY_BYTES);
    EXPECT_EQ(tavrin::rewritten_capacity(pis), pis.size() / 2 * 29);
}

} // namespace
