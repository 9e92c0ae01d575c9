#pragma once

#include <array>
#include <string_view>

namespace tavrin {

// The calculator's keys, row 0 at the top, column 0 at the left. A key's label is both its text
// and what it sends to the key handler.
inline constexpr std::array<std::array<std::string_view, 5>, 5> keypad_labels = {{
    {"C", "(", ")", "√", "÷"},
    {"7", "8", "9", "x²", "×"},
    {"4", "5", "6", "π", "-"},
    {"1", "2", "3", "%", "+"},
    {"0", ".", "±", "←", "="},
}};

// The kinds of key, which the page shows each in a look of its own.
enum class KeyKind {
    operation,  // "÷", "×", "-", "+" and "="
    scientific, // "√", "x²", "π", "(", ")" and "±"
    basic,      // every other key: "C", the digits, ".", "%" and "←"
};

// The kind of the key with this label (the lists above, tested in that order).
KeyKind key_kind(std::string_view label);

// What a screen reader says for a key: "Clear", "Square root", "Divide", ... and the digits as
// themselves. The visible label stays the key's text.
std::string_view key_accessible_name(std::string_view label);

} // namespace tavrin
