// The expression language on arbitrary bytes: a value or one of the two failures, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calculator/expression/evaluate.h"
#include "calculator/values/values.h"
#include "fuzz/result_shape.h"
#include "fuzz/time_limit.h"

namespace {

void one_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // As for "=": the evaluation and its result text share one budget.
        tavrin::WorkBudget budget;
        const std::string shown = tavrin::result_text(tavrin::evaluate(text, budget), budget);
        if (!tavrin::fuzz::is_result_text(shown)) {
            std::fprintf(stderr, "not a result text: %s\n", shown.c_str());
            __builtin_trap();
        }
    } catch (const tavrin::ZeroDivisionFailure&) {
    } catch (const tavrin::GeneralFailure&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin::fuzz::within_time_limit([&] { one_input(data, size); });
    return 0;
}
