#pragma once

#include <cstdio>
#include <ctime>

namespace tavrin::fuzz {

// What one input may take in a Release build: the bound that every "=" is held to.
inline constexpr double release_time_limit_ms = 100.0;

// The fuzz targets run under AddressSanitizer and UndefinedBehaviorSanitizer and libFuzzer's
// tracing of every comparison, which make our own code two to five times slower on arithmetic
// (GMP is not instrumented) and up to twenty times on loops over the bytes of a long text ("="
// on 666,500 "π" takes 17 ms in a Release build and 350 ms here, more than half of it in the
// comparison tracing): the limit leaves room for that, and still catches any input that takes
// more than a few times the bound.
inline constexpr double sanitizer_slowdown = 10.0;
inline constexpr double input_time_limit_ms = release_time_limit_ms * sanitizer_slowdown;

// The processor time this thread has used, in milliseconds. Unlike the wall clock, it does not
// grow while other processes of a loaded machine run: it measures the code's own work (with the
// system's work for it, such as page faults).
inline double thread_time_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs `one_input` and traps when it takes longer than the limit twice in a row (the second run
// rules out a cold start: caches, pages the allocator had not touched yet).
template <typename F> void within_time_limit(F&& one_input) {
    double taken = 0.0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const double start = thread_time_ms();
        one_input();
        taken = thread_time_ms() - start;
        if (taken <= input_time_limit_ms)
            return;
    }
    std::fprintf(stderr, "input took %.1f ms of processor time, more than %.0f ms\n", taken,
                 input_time_limit_ms);
    __builtin_trap();
}

} // namespace tavrin::fuzz
