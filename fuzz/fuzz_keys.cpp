// Arbitrary sequences of the 25 keys, "=" among them, from the display "0": every step gives a
// text, and every "=" a result text or an error text. Each key press must be answered within the
// time limit; an input may hold many "=", each with a work budget of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "calculator/engine/keypad.h"
#include "calculator/engine/next_display.h"
#include "fuzz/result_shape.h"
#include "fuzz/time_limit.h"

namespace {

void one_input(const std::uint8_t* data, std::size_t size) {
    std::string display = "0";
    for (std::size_t i = 0; i < size; ++i) {
        const int key = data[i] % 25;
        const std::string_view label = tavrin::keypad_labels[key / 5][key % 5];
        std::string next;
        tavrin::fuzz::within_time_limit([&] { next = tavrin::next_display(display, label); });
        display = std::move(next);
        if (label == "=" && !tavrin::fuzz::is_display_after_equals(display)) {
            std::fprintf(stderr, "\"=\" gave a text that is not a result: %s\n", display.c_str());
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    one_input(data, size);
    return 0;
}
