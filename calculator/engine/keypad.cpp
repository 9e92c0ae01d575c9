/*
 * Classifies key labels and gives their spoken names by linear search through small constant
 * tables. Labels are compared as whole UTF-8 strings, so a table entry must match the key's label
 * byte for byte.
 */
#include "calculator/engine/keypad.h"

namespace tavrin {

namespace {

constexpr std::array<std::string_view, 5> operator_keys = {"÷", "×", "-", "+", "="};
constexpr std::array<std::string_view, 6> scientific_keys = {"√", "x²", "π", "(", ")", "±"};

template <std::size_t N>
bool is_one_of(std::string_view label, const std::array<std::string_view, N>& labels) {
    for (std::string_view candidate : labels)
        if (label == candidate)
            return true;
    return false;
}

} // namespace

KeyKind key_kind(std::string_view label) {
    if (is_one_of(label, operator_keys))
        return KeyKind::operation;
    if (is_one_of(label, scientific_keys))
        return KeyKind::scientific;
    // A label in neither list lands here, even one that is no key at all.
    return KeyKind::basic;
}

std::string_view key_accessible_name(std::string_view label) {
    static constexpr std::array<std::array<std::string_view, 2>, 15> spoken = {{
        {"C", "Clear"},
        {"(", "Open parenthesis"},
        {")", "Close parenthesis"},
        {"√", "Square root"},
        {"÷", "Divide"},
        {"x²", "Square"},
        {"×", "Multiply"},
        {"π", "Pi"},
        {"-", "Minus"},
        {"%", "Remainder"}, // the key computes a remainder, not a percentage
        {"+", "Plus"},
        {".", "Decimal point"},
        {"±", "Change sign"},
        {"←", "Backspace"},
        {"=", "Equals"},
    }};
    for (const auto& [key, name] : spoken)
        if (label == key)
            return name;
    // Digits have no entry and speak for themselves. This view refers to the caller's characters,
    // unlike the static names above, so it is valid only as long as they are.
    return label;
}

} // namespace tavrin
