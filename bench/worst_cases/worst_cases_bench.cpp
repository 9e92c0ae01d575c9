// "=" on the costliest display texts the keypad can build, by family: nested big sums, long texts,
// long results, deep brackets, large powers, long sums of costly powers; and the keys on the
// longest display a text can be set to. Each benchmark reports the time of one key and, as
// counters, the most heap memory it held at once (every allocation counted: GMP's numbers and the
// texts and vectors around them) and the length of the text shown.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "calculator/engine/next_display.h"
#include "tests/calculator/engine/worst_case_texts.h"

#if defined(__GLIBC__)
#include <malloc.h>
#define TAVRIN_COUNT_HEAP 1
#endif

namespace {

#if defined(TAVRIN_COUNT_HEAP)
// The heap bytes in use and the most since the last reset, for this benchmark program only.
std::size_t heap_in_use = 0;
std::size_t heap_peak = 0;

void* counted(void* block) {
    if (block != nullptr) {
        heap_in_use += malloc_usable_size(block);
        heap_peak = std::max(heap_peak, heap_in_use);
    }
    return block;
}

void uncounted(void* block) {
    if (block != nullptr)
        heap_in_use -= malloc_usable_size(block);
}

void* gmp_allocate(std::size_t size) {
    void* block = counted(std::malloc(size));
    if (block == nullptr)
        std::abort();
    return block;
}

void* gmp_reallocate(void* block, std::size_t, std::size_t size) {
    uncounted(block);
    void* moved = counted(std::realloc(block, size));
    if (moved == nullptr)
        std::abort();
    return moved;
}

void gmp_free(void* block, std::size_t) {
    uncounted(block);
    std::free(block);
}

const bool gmp_counted = [] {
    mp_set_memory_functions(gmp_allocate, gmp_reallocate, gmp_free);
    return true;
}();
#endif

} // namespace

#if defined(TAVRIN_COUNT_HEAP)
// Every other allocation of the program: texts, programs, stacks. Never inlined, so that the
// compiler does not pair an inlined free with the operator new of its caller.
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* block = counted(std::malloc(size == 0 ? 1 : size));
    if (block == nullptr)
        throw std::bad_alloc{};
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    uncounted(block);
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    uncounted(block);
    std::free(block);
}
#endif

namespace {

using tavrin::nested_big_sums;
using tavrin::repeat;
using tavrin::sum_of;

void key_on(benchmark::State& state, const std::string& display, const char* key) {
    std::string shown;
    double peak = 0.0;
    for (auto _ : state) {
        shown.clear();
        shown.shrink_to_fit(); // the last key's text is not counted as held before this one
#if defined(TAVRIN_COUNT_HEAP)
        heap_peak = heap_in_use;
        const std::size_t before = heap_in_use;
#endif
        shown = tavrin::next_display(display, key);
#if defined(TAVRIN_COUNT_HEAP)
        peak = std::max(peak, static_cast<double>(heap_peak - before));
#endif
        benchmark::DoNotOptimize(shown);
    }
    state.counters["peak_heap_MB"] = peak / (1024.0 * 1024.0);
    state.counters["shown_chars"] = static_cast<double>(shown.size());
    state.SetLabel(shown.size() <= 20 ? shown : shown.substr(0, 12) + "...");
}

void equals_on(benchmark::State& state, const std::string& display) {
    key_on(state, display, "=");
}

#define WORST_CASE(name, text)                                                                     \
    BENCHMARK_CAPTURE(equals_on, name, text)->Unit(benchmark::kMillisecond)
#define WORST_KEY(name, text, key)                                                                 \
    BENCHMARK_CAPTURE(key_on, name, text, key)->Unit(benchmark::kMillisecond)

// Nested big sums: every 512 KB term is held until the innermost sum is done.
WORST_CASE(nested_big_sums_20, nested_big_sums(20));
WORST_CASE(nested_big_sums_40, nested_big_sums(40));
WORST_CASE(nested_big_sums_60_refused, nested_big_sums(60));
WORST_CASE(nested_big_sums_190_refused, nested_big_sums(190));
// Long texts of cheap operations.
WORST_CASE(sum_of_100000_ones, repeat("1+", 100000) + "1");
WORST_CASE(sum_of_a_million_ones_refused, repeat("1+", 1000000) + "1");
WORST_CASE(sum_of_250000_rationals_refused, repeat("1.1+", 250000) + "1");
WORST_CASE(sum_of_300000_pis_refused, repeat("π+", 300000) + "π");
WORST_CASE(sum_of_300000_roots_refused, repeat("√2+", 300000) + "1");
WORST_CASE(remainders_of_50000_rationals_refused, repeat("1.5%", 50000) + "1");
WORST_CASE(three_million_open_brackets_refused, repeat("(", 3000000));
// Long results: the longest shown whole, and longer ones refused.
WORST_CASE(result_of_48002_characters, "1.0÷(10××48000)×7");
WORST_CASE(result_of_100002_characters_refused, "1.0÷(10××100000)");
WORST_CASE(result_of_a_million_characters_refused, "10.0××999999");
// Deep brackets.
WORST_CASE(brackets_500_deep, repeat("(", 500) + "1" + repeat(")", 500));
WORST_CASE(big_sums_400_brackets_deep_refused,
           repeat("(2××4194303+", 400) + "0" + repeat(")", 400) + "÷÷2××4194303");
WORST_CASE(roots_400_brackets_deep, repeat("(√2+", 400) + "0" + repeat(")", 400));
// Large powers and their remainders.
WORST_CASE(three_to_5000000_remainder, "3××5000000%10");
WORST_CASE(two_to_16777215_remainder, "2××16777215%3");
WORST_CASE(rational_power_refused, "πx²2x²x²");
// Long sums of binary64 and complex powers that take the slow, correctly rounded path.
WORST_CASE(sum_of_25313_complex_powers, sum_of("(-.99999)××72000000.5", 25313));
WORST_CASE(sum_of_28886_subnormal_powers, sum_of(".99999××72000000.5", 28886));
WORST_CASE(sum_of_36722_floating_powers, sum_of(".7××2000.5", 36722));
WORST_CASE(sum_of_27849_powers_of_minus_one, sum_of("(-1)××333333.5", 27849));
// The longest run of one symbol whose rewriting grows the most, and the keys on it.
WORST_CASE(pi_666500_times_refused, repeat("π", 666500));
WORST_KEY(key_1_on_pi_666500_times, repeat("π", 666500), "1");
WORST_KEY(backspace_on_pi_666500_times, repeat("π", 666500), "←");

} // namespace
