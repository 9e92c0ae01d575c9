// "=" on arbitrary display texts: a result text or one of the two error texts, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calculator/engine/next_display.h"
#include "fuzz/result_shape.h"
#include "fuzz/time_limit.h"

namespace {

void one_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string shown = tavrin::next_display(text, "=");
    if (!tavrin::fuzz::is_display_after_equals(shown)) {
        std::fprintf(stderr, "not a result or error text: %s\n", shown.c_str());
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin::fuzz::within_time_limit([&] { one_input(data, size); });
    return 0;
}
