// "=" on display texts over the keypad's alphabet and pieces of earlier result texts: each input
// byte picks one piece, so the fuzzer explores texts a user can actually build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calculator/engine/next_display.h"
#include "fuzz/result_shape.h"
#include "fuzz/time_limit.h"

namespace {

// A byte selects its piece by position, so reordering or resizing this table changes what saved
// inputs mean. Whole fragments such as "e+16" cost one byte, which makes long numerals easy to
// reach. The declared size must match the list: missing entries would become empty pieces that add
// nothing.
constexpr std::array<std::string_view, 40> kPieces = {"0",          "1",
                                                      "2",          "3",
                                                      "4",          "5",
                                                      "6",          "7",
                                                      "8",          "9",
                                                      ".",          "(",
                                                      ")",          "√",
                                                      "÷",          "×",
                                                      "x²",         "π",
                                                      "-",          "+",
                                                      "%",          "x",
                                                      "e-05",       "e+16",
                                                      "j",          "inf",
                                                      "nan",        "0x",
                                                      "Error",      "Div by Zero",
                                                      "()",         "00",
                                                      "9999999999", "0.5",
                                                      "e+300",      "-0.0",
                                                      "(1+0j)",     "1.7319121124709868e-16",
                                                      "10",         "4300"};

} // namespace

namespace {

// No piece contains "=", so the only "=" is the key pressed after the text is complete. Empty
// input is still run, with an empty display text.
void one_input(const std::uint8_t* data, std::size_t size) {
    std::string text;
    // Every byte is accepted: 38, 14, 40 give "10", "÷" and, as 40 % 40 is 0, "0", so "10÷0".
    // Since 256 is 6 × 40 + 16, the first 16 pieces, "0" to "×", have seven byte values each and
    // the rest six.
    for (std::size_t i = 0; i < size; ++i)
        text += kPieces[data[i] % kPieces.size()];
    const std::string shown = tavrin::next_display(text, "=");
    if (!tavrin::fuzz::is_display_after_equals(shown)) {
        // Prints the built text as well, because the raw input bytes do not show it.
        std::fprintf(stderr, "%s\ngave a text that is not a result: %s\n", text.c_str(),
                     shown.c_str());
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin::fuzz::within_time_limit([&] { one_input(data, size); });
    // libFuzzer expects 0 from a normal run; failures are signalled by the trap, not by this
    // value.
    return 0;
}
