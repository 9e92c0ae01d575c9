/*
 * Times the calculator engine on plain strings, with no window: evaluating a display text,
 * rewriting one, and turning key presses into one. The evaluation rows share a single loop and
 * differ only in the text they pass. The key rows feed each returned text into the next call and
 * start again from "0" in every iteration, so all iterations do the same work. Their item counts
 * make the reported rate one of keys, not of whole sequences.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "calculator/engine/display_result.h"
#include "calculator/engine/next_display.h"
#include "calculator/engine/rewrite_display_text.h"

namespace {

// The result text of "=" on a display text, failures included (they are shown as error texts).
void display_result_of(benchmark::State& state, std::string_view display) {
    for (auto _ : state) {
        // The try sits inside the loop, so a text that fails costs one iteration, throw and catch
        // included, and the run goes on. An exception not derived from std::exception would still
        // end the program.
        try {
            benchmark::DoNotOptimize(tavrin::display_result(display));
        } catch (const std::exception& failure) {
            benchmark::DoNotOptimize(&failure);
        }
    }
}

BENCHMARK_CAPTURE(display_result_of, integer_division, std::string_view("1÷3"));
BENCHMARK_CAPTURE(display_result_of, rational_sum, std::string_view("0.1+0.2"));
BENCHMARK_CAPTURE(display_result_of, squared_root, std::string_view("√2x²"));
BENCHMARK_CAPTURE(display_result_of, integer_power, std::string_view("2××10"));
BENCHMARK_CAPTURE(display_result_of, complex_power, std::string_view("(-8)××0.5"));
BENCHMARK_CAPTURE(display_result_of, binary64_half_power, std::string_view("2××0.5"));
BENCHMARK_CAPTURE(display_result_of, square_root_of_two, std::string_view("√2"));
BENCHMARK_CAPTURE(display_result_of, big_product,
                  std::string_view("12345678901234567890×98765432109876543210"));
BENCHMARK_CAPTURE(display_result_of, rational_quotient, std::string_view("1.0÷3"));
BENCHMARK_CAPTURE(display_result_of, pi_squared, std::string_view("π×π"));
// 10 to the 4299th is a 1 and 4299 zeros, hence 4300 digits; the next row's power is one digit
// longer and starts from a decimal number.
BENCHMARK_CAPTURE(display_result_of, integer_of_4300_digits, std::string_view("10××4299"));
BENCHMARK_CAPTURE(display_result_of, rational_of_4301_digits, std::string_view("10.0××4300"));
BENCHMARK_CAPTURE(display_result_of, small_rational_power, std::string_view("0.5××100"));
BENCHMARK_CAPTURE(display_result_of, rational_floor_division, std::string_view("7.5÷÷2"));
BENCHMARK_CAPTURE(display_result_of, floating_remainder, std::string_view("5.%-2"));
BENCHMARK_CAPTURE(display_result_of, nested_groups, std::string_view("((1+2)×(3+4)-5)÷(6+7)×8.5"));
BENCHMARK_CAPTURE(display_result_of, power_tower, std::string_view("2××-2××2"));
BENCHMARK_CAPTURE(display_result_of, refused_power_tower, std::string_view("9××9××9"));
BENCHMARK_CAPTURE(display_result_of, squares_in_a_row, std::string_view("2x²x²x²"));
BENCHMARK_CAPTURE(display_result_of, power_of_squares, std::string_view("2x²x²××3"));

// "=" on 1 squared a thousand times: one power whose exponent, 2 ** 1000, has 302 digits.
void thousand_squares(benchmark::State& state) {
    // Built before the timed loop starts. The string must outlive the call below, which takes only
    // a view of it.
    std::string display = "1";
    for (int i = 0; i < 1000; ++i)
        display += "x²";
    display_result_of(state, display);
}
BENCHMARK(thousand_squares);

// Nothing is caught here, so the text has to be one that rewriting accepts without throwing.
void rewriting(benchmark::State& state) {
    const std::string_view display = "((1+2)×(3+4)-5)÷(6+7)×8.5+√2.25x²-π";
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::rewrite_display_text(display));
}
BENCHMARK(rewriting);

// 200 key presses: numbers, operators, edits and signs, with "=" now and then.
std::vector<std::string_view> long_key_sequence() {
    const std::vector<std::string_view> round = {"1", "2", ".", "5", "×", "(", "3", "-",  "4",
                                                 ")", "÷", "7", "←", "8", "+", "π", "x²", "±",
                                                 "√", "9", "%", "6", "=", "C", "0"};
    std::vector<std::string_view> keys;
    // Whole rounds are added until there are at least 200 keys, and the resize cuts any excess.
    // With 25 keys a round, eight rounds give exactly 200. The views point at string literals, so
    // they stay valid after the round is gone.
    while (keys.size() < 200)
        keys.insert(keys.end(), round.begin(), round.end());
    keys.resize(200);
    return keys;
}

void key_sequence(benchmark::State& state) {
    const std::vector<std::string_view> keys = long_key_sequence();
    for (auto _ : state) {
        std::string display = "0";
        for (std::string_view key : keys)
            display = tavrin::next_display(display, key);
        benchmark::DoNotOptimize(display);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(key_sequence);

// 2000 appended keys without "=": the cost of a long display text.
void long_text_typing(benchmark::State& state) {
    for (auto _ : state) {
        std::string display = "0";
        // Even steps press 7 and odd ones +, so the keys run 7+7+ and the last one, at i = 1999,
        // is a +.
        for (int i = 0; i < 2000; ++i)
            display = tavrin::next_display(display, i % 2 == 0 ? "7" : "+");
        benchmark::DoNotOptimize(display);
    }
    // The 2000 must match the loop's bound above, or the rate per key is wrong.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(long_text_typing);

} // namespace
