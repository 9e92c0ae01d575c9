// Long display texts built from a short description, so that texts of hundreds of kilobytes are
// in reach of a small input: a unit text repeated `count` times, joined by a second unit text
// ("+" joining "(-1)××333333.5" gives the sum of many powers), then one key pressed on it ("="
// mostly). Every press must be answered within the time limit, and "=" must give a result text or
// an error text.
//
// Input: byte 0 picks the key (the key "=" for most values), bytes 1-3 the repeat count (little
// endian, at most 2^24 - 1), byte 4 where the rest splits into the unit and the joining text
// (its value modulo the rest's length plus one), then the unit and the joining text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calculator/engine/keypad.h"
#include "calculator/engine/next_display.h"
#include "fuzz/result_shape.h"
#include "fuzz/time_limit.h"

namespace {

// The longest text made: past the display length that "=" evaluates (so that its refusal is
// reached as well as the texts just below it), and short enough for many runs a second.
constexpr std::size_t longest_text = std::size_t{2} << 20;

constexpr std::size_t header_bytes = 5;

struct Description {
    std::string_view key;
    std::size_t count = 0;
    std::string_view unit;
    std::string_view joiner;
};

Description read_description(const std::uint8_t* data, std::size_t size) {
    Description description;
    // The keys in keypad order for byte values below 25, "=" for the rest.
    const int key = data[0];
    description.key = key < 25 ? tavrin::keypad_labels[key / 5][key % 5] : std::string_view("=");
    description.count =
        std::size_t{data[1]} | std::size_t{data[2]} << 8 | std::size_t{data[3]} << 16;
    const std::string_view rest(reinterpret_cast<const char*>(data + header_bytes),
                                size - header_bytes);
    const std::size_t split = data[4] % (rest.size() + 1);
    description.unit = rest.substr(0, split);
    description.joiner = rest.substr(split);
    return description;
}

// unit, joiner, unit, ..., unit: `count` units in all, cut to whole repeats of at most
// longest_text bytes.
std::string repeated_text(const Description& description) {
    const std::size_t period = description.unit.size() + description.joiner.size();
    std::size_t count = description.count;
    if (period > 0)
        count = std::min(count, longest_text / period);
    std::string text;
    text.reserve(count * period);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += description.joiner;
        text += description.unit;
    }
    return text;
}

void one_input(const std::uint8_t* data, std::size_t size) {
    if (size < header_bytes)
        return;
    const Description description = read_description(data, size);
    const std::string text = repeated_text(description);
    std::string shown;
    tavrin::fuzz::within_time_limit([&] { shown = tavrin::next_display(text, description.key); });
    if (description.key == "=" && !tavrin::fuzz::is_display_after_equals(shown)) {
        std::fprintf(stderr, "not a result or error text: %.200s\n", shown.c_str());
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    one_input(data, size);
    return 0;
}
