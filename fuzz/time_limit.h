#pragma once

#include <chrono>
#include <cstdio>

namespace tavrin::fuzz {

// No input may take longer than this. libFuzzer's own -timeout works in whole seconds.
inline constexpr std::chrono::milliseconds input_time_limit{100};

// Runs `one_input` and traps when it takes longer than the limit twice in a row (the second run
// rules out a moment when the machine was busy with something else).
template <typename F> void within_time_limit(F&& one_input) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        one_input();
        if (std::chrono::steady_clock::now() - start <= input_time_limit)
            return;
    }
    std::fprintf(stderr, "input slower than %lld ms\n",
                 static_cast<long long>(input_time_limit.count()));
    __builtin_trap();
}

} // namespace tavrin::fuzz
