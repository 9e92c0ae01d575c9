#include "calculator/engine/next_display.h"

#include <array>
#include <cstddef>

#include "calculator/engine/display_result.h"
#include "text/utf8.h"

namespace tavrin {

namespace {

constexpr std::array<std::string_view, 8> continuation_keys = {"÷", "×", "-", "+",
                                                               "%", ".", ")", "x²"};

// Where the last character of a non-empty UTF-8 text begins. A character is a code point: every
// character the keys and the results put on the display is a single UTF-16 code unit, so for them
// this is the display's own last character. A character outside the Basic Multilingual Plane (two
// UTF-16 code units, which only a text set from elsewhere could hold) counts as one as well, so
// that "←" never splits a surrogate pair into a lone half. In malformed UTF-8, at most three
// continuation bytes go with the byte before them.
std::size_t last_character_start(std::string_view text) {
    std::size_t start = text.size() - 1;
    for (int back = 0; back < 3 && start > 0 && is_continuation_byte(text[start]); ++back)
        --start;
    return start;
}

std::string result_or_error_text(std::string_view display_text) {
    try {
        return display_result(display_text);
    } catch (const Failure& failure) {
        return std::string(error_text(failure.reason()));
    } catch (...) {
        // Anything else that stops the evaluation (memory, for one) is the general failure.
        return std::string(general_error_text);
    }
}

std::string concatenated(std::string_view first, std::string_view second) {
    std::string text;
    text.reserve(first.size() + second.size());
    text += first;
    text += second;
    return text;
}

} // namespace

bool is_error_text(std::string_view display_text) {
    return display_text == general_error_text || display_text == zero_division_error_text;
}

bool is_continuation_key(std::string_view key) {
    for (std::string_view continuation : continuation_keys)
        if (key == continuation)
            return true;
    return false;
}

std::string next_display(std::string_view display_text, std::string_view key) {
    if (key == "C")
        return "0";
    if (key == "←") {
        if (display_text.empty())
            return "0";
        const std::size_t last = last_character_start(display_text);
        return last == 0 ? std::string("0") : std::string(display_text.substr(0, last));
    }
    if (key == "±") {
        if (display_text.starts_with('-'))
            return std::string(display_text.substr(1));
        if (display_text == "0")
            return "0";
        return concatenated("-", display_text);
    }
    if (key == "=")
        return result_or_error_text(display_text);
    if (is_error_text(display_text))
        return std::string(is_continuation_key(key) ? display_text : key);
    if (display_text == "0")
        return is_continuation_key(key) ? concatenated("0", key) : std::string(key);
    return concatenated(display_text, key);
}

} // namespace tavrin
