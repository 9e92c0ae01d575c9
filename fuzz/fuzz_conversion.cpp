// The converter on arbitrary typed text: "Invalid Input", or two lines ending in the units.
// The first two bytes pick the category and the unit positions; the rest is the typed text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "converter/engine/conversion_text.h"
#include "converter/engine/unit_catalogue.h"
#include "fuzz/time_limit.h"

namespace {

void one_input(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return;
    const tavrin::UnitCatalogue& catalogue = tavrin::unit_catalogue();
    // The remainder keeps the index in range: with 24 categories, byte 31 gives 7, Temperature.
    const tavrin::UnitCategory& category = catalogue[data[0] % catalogue.size()];
    const int units = static_cast<int>(category.units.size());
    // The low four bits pick the source unit and the high four the target: 0x21 in Temperature
    // gives 1, F, and 2, K. Four bits reach at most 16 units; the longest list has 10. A category
    // without units would divide by zero here.
    const int from = (data[1] & 0x0F) % units;
    const int to = (data[1] >> 4) % units;
    const std::string_view typed(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string label = tavrin::conversion_text(
        {typed, category.name, from, to, category.units[from].name, category.units[to].name},
        catalogue);
    if (label == "Invalid Input")
        return;
    const std::size_t line_feed = label.find('\n');
    const std::string first_end = " " + category.units[from].name + " =";
    const std::string second_end = " " + category.units[to].name;
    // The size tests come before the subtractions, which would wrap around on a shorter label. In
    // "1 F =\n255.928 K" the line feed is at 5 and " F =" has 4 characters, so the comparison
    // starts at 1.
    const bool shaped = line_feed != std::string::npos &&
                        label.find('\n', line_feed + 1) == std::string::npos &&
                        line_feed >= first_end.size() &&
                        label.substr(line_feed - first_end.size(), first_end.size()) == first_end &&
                        label.size() >= second_end.size() &&
                        label.substr(label.size() - second_end.size()) == second_end;
    if (!shaped) {
        std::fprintf(stderr, "unexpected label: %s\n", label.c_str());
        // The trap ends the process, so the fuzzer keeps this input as a crash.
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin::fuzz::within_time_limit([&] { one_input(data, size); });
    return 0;
}
