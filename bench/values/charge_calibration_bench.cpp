// The work units an operation is charged beside the time it takes, on the costliest inputs found
// for each family of operations: each benchmark reports `units` (charged per call) and
// `ns_per_unit`. A unit is meant as about a nanosecond (calculator/values/work_budget.h); the
// prices of calculator/values/charged_math.h come from the price/ rows below, measured on the
// slowest arguments found for each path (the fast paths' among the hard-to-round arguments of the
// tests, the fallbacks' among subnormal and border results, huge arguments and hard-to-round
// ones).

#include <benchmark/benchmark.h>

#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "binary64_math/argument.h"
#include "binary64_math/exponential.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/modulus.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/power.h"
#include "binary64_math/sine_cosine.h"
#include "calculator/values/arithmetic.h"
#include "calculator/values/charged_math.h"
#include "calculator/values/failures.h"
#include "calculator/values/result_text.h"
#include "calculator/values/square_root.h"
#include "tests/binary64_math/hard_arguments/atan2.h"
#include "tests/binary64_math/hard_arguments/cos.h"
#include "tests/binary64_math/hard_arguments/exp.h"
#include "tests/binary64_math/hard_arguments/hypot.h"
#include "tests/binary64_math/hard_arguments/log.h"
#include "tests/binary64_math/hard_arguments/pow.h"
#include "tests/binary64_math/hard_arguments/sin.h"

namespace tavrin {
namespace {

// Runs `call` for the benchmark's iterations and reports `units` per call beside the time of a
// call: `ns_per_unit` is the wall-clock time of the loop over the units of all its calls.
void run_and_report(benchmark::State& state, double units, const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        call();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    state.counters["units"] = units;
    if (units > 0.0)
        state.counters["ns_per_unit"] =
            elapsed.count() / (units * static_cast<double>(state.iterations()));
}

// The price of one path of a function: `call` runs just that path.
void price(benchmark::State& state, double units, const std::function<double()>& call) {
    run_and_report(state, units, [&] { benchmark::DoNotOptimize(call()); });
}

double value_of(const std::optional<double>& result) {
    return result ? *result : -1.0;
}

// The fast path of a power with an integral exponent, on the slowest argument found for it.
BENCHMARK_CAPTURE(price, pow_fast_integral_exponent, POW_FAST_COST,
                  [] { return value_of(fast_pow(0x1.058df062997e6p-1, 0x1.fa8p+9)); });

// The costliest call a fast path still decides: the slowest of the hard-to-round arguments of the
// tests (those that reach the last, most accurate step), picked by timing each of them once here.
template <typename Argument, typename Call>
Argument slowest(const std::vector<Argument>& arguments, Call call) {
    constexpr int REPEATS = 200;
    Argument worst = arguments.front();
    double worst_ns = -1.0;
    for (const Argument& argument : arguments) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < REPEATS; ++i)
            benchmark::DoNotOptimize(call(argument));
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
        if (ns > worst_ns) {
            worst_ns = ns;
            worst = argument;
        }
    }
    return worst;
}

using Pair = std::pair<double, double>;

void hardest_pow(benchmark::State& state) {
    const auto call = [](const Pair& a) { return value_of(fast_pow(a.first, a.second)); };
    const Pair worst = slowest(testing::HARD_POW_ARGUMENTS, call);
    price(state, POW_FAST_COST, [&] { return call(worst); });
}
void hardest_exp(benchmark::State& state) {
    const auto call = [](double x) { return value_of(fast_exp(x)); };
    const double worst = slowest(testing::HARD_EXP_ARGUMENTS, call);
    price(state, EXP_FAST_COST, [&] { return call(worst); });
}
void hardest_log(benchmark::State& state) {
    const auto call = [](double x) { return value_of(fast_log(x)); };
    const double worst = slowest(testing::HARD_LOG_ARGUMENTS, call);
    price(state, LOG_FAST_COST, [&] { return call(worst); });
}
void hardest_hypot(benchmark::State& state) {
    const auto call = [](const Pair& a) { return value_of(fast_hypot(a.first, a.second)); };
    const Pair worst = slowest(testing::HARD_HYPOT_ARGUMENTS, call);
    price(state, HYPOT_FAST_COST, [&] { return call(worst); });
}
void hardest_atan2(benchmark::State& state) {
    const auto call = [](const Pair& a) { return value_of(fast_atan2(a.first, a.second)); };
    const Pair worst = slowest(testing::HARD_ATAN2_ARGUMENTS, call);
    price(state, ATAN2_FAST_COST, [&] { return call(worst); });
}
void hardest_sin_cos(benchmark::State& state) {
    std::vector<double> arguments = testing::HARD_SIN_ARGUMENTS;
    arguments.insert(arguments.end(), testing::HARD_COS_ARGUMENTS.begin(),
                     testing::HARD_COS_ARGUMENTS.end());
    const auto call = [](double x) {
        const std::optional<SineAndCosine> both = fast_sin_cos(x);
        return both ? both->sine : -1.0;
    };
    const double worst = slowest(arguments, call);
    price(state, SIN_COS_FAST_COST, [&] { return call(worst); });
}
BENCHMARK(hardest_pow)->Name("price/pow_fast_hardest_argument");
BENCHMARK(hardest_exp)->Name("price/exp_fast_hardest_argument");
BENCHMARK(hardest_log)->Name("price/log_fast_hardest_argument");
BENCHMARK(hardest_hypot)->Name("price/hypot_fast_hardest_argument");
BENCHMARK(hardest_atan2)->Name("price/atan2_fast_hardest_argument");
BENCHMARK(hardest_sin_cos)->Name("price/sin_cos_fast_hardest_argument");

// The fallbacks: MPFR itself, which is what each nearest_f runs when its fast path is empty.
BENCHMARK_CAPTURE(price, pow_fallback_subnormal_result, POW_FALLBACK_COST, [] {
    return mpfr_nearest(mpfr_pow, 0x1.ffffffffea028p-1, 0x1.024be71dc002p+46);
});
BENCHMARK_CAPTURE(price, pow_fallback_near_overflow, POW_FALLBACK_COST, [] {
    return mpfr_nearest(mpfr_pow, 0x1.e42d130773b76p+1023, 0x1.fffffca501acbp-1);
});
BENCHMARK_CAPTURE(price, exp_fallback_subnormal_result, EXP_FALLBACK_COST,
                  [] { return mpfr_nearest(mpfr_exp, -740.3); });
BENCHMARK_CAPTURE(price, exp_fallback_near_overflow, EXP_FALLBACK_COST,
                  [] { return mpfr_nearest(mpfr_exp, 709.5); });
BENCHMARK_CAPTURE(price, log_fallback_next_to_one, LOG_FALLBACK_COST,
                  [] { return mpfr_nearest(mpfr_log, 1.0 + 0x1p-40); });
BENCHMARK_CAPTURE(price, hypot_fallback_subnormal_result, HYPOT_FALLBACK_COST,
                  [] { return mpfr_nearest(mpfr_hypot, 3e-320, 4e-321); });
BENCHMARK_CAPTURE(price, atan2_fallback_ordinary_argument, ATAN2_FALLBACK_COST,
                  [] { return mpfr_nearest(mpfr_atan2, 1.3, -2.7); });
BENCHMARK_CAPTURE(price, sin_cos_fallback_largest_argument, SIN_COS_FALLBACK_COST, [] {
    constexpr double x = 0x1.fffffffffffffp+1023;
    return mpfr_nearest(mpfr_sin, x) + mpfr_nearest(mpfr_cos, x);
});
// A sine argument that is hard to round (6381956970095103 * 2^797).
BENCHMARK_CAPTURE(price, sin_cos_fallback_hard_argument, SIN_COS_FALLBACK_COST, [] {
    constexpr double x = 0x1.6ac5b262ca1ffp+849;
    return mpfr_nearest(mpfr_sin, x) + mpfr_nearest(mpfr_cos, x);
});

// A whole operation as the evaluation runs it, with its units: what it charged to a budget of
// its own.
void family(benchmark::State& state, const std::function<void(WorkBudget&)>& operation) {
    WorkBudget charged;
    try {
        operation(charged);
    } catch (const GeneralFailure&) {
        state.SkipWithError("refused by the budget");
        return;
    }
    run_and_report(state, charged.spent(), [&] {
        WorkBudget budget;
        operation(budget);
    });
}

using BinaryOperation = Value (*)(const Value&, const Value&, WorkBudget&);

std::function<void(WorkBudget&)> binary(BinaryOperation operation, Value a, Value b) {
    return [=](WorkBudget& budget) { benchmark::DoNotOptimize(operation(a, b, budget)); };
}

std::function<void(WorkBudget&)> text_of(Value value) {
    return [=](WorkBudget& budget) { benchmark::DoNotOptimize(result_text(value, budget)); };
}

mpz_class odd_of_bits(unsigned long bits) {
    return (mpz_class(1) << bits) - 1;
}

// (2^a - 1) / (2^b - 1), in lowest terms when a and b are coprime.
Value odd_fraction(unsigned long a, unsigned long b) {
    return mpq_class(odd_of_bits(a), odd_of_bits(b));
}

mpz_class ten_to(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

// GMP powers: the largest power of 3 within the budget, and a rational power.
BENCHMARK_CAPTURE(family, gmp_power_three_to_5000000,
                  binary(power, Value{mpz_class(3)}, Value{mpz_class(5'000'000)}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(family, gmp_power_rational_to_2000,
                  binary(power, odd_fraction(1000, 999), Value{mpz_class(2000)}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(family, gmp_power_small,
                  binary(power, Value{mpz_class(7)}, Value{mpz_class(37)}));

// Rational sums: odd parts of 2^17 bits, the largest whose reduction the budget allows.
BENCHMARK_CAPTURE(family, rational_sum_odd_parts_of_2_to_17_bits,
                  binary(add, odd_fraction((1 << 17) - 1, 1 << 17),
                         odd_fraction((1 << 17) - 3, (1 << 17) - 1)))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(family, rational_sum_small,
                  binary(add, Value{mpq_class(15, 7)}, Value{mpq_class(-3, 11)}));

// Floating powers: the slowest fast path, and results that only MPFR decides today (subnormal
// results, the rows of 0.7 ** 2000.5 and of 0.99999 ** 72000000.5).
BENCHMARK_CAPTURE(family, floating_power_accurate_step,
                  binary(power, Value{0x1.7e48288e2f476p+6}, Value{0x1.41e5b3489dd5cp+6}));
BENCHMARK_CAPTURE(family, floating_power_point_7_to_2000_5,
                  binary(power, Value{0.7}, Value{2000.5}));
BENCHMARK_CAPTURE(family, floating_power_subnormal_result,
                  binary(power, Value{0x1.ffffffffea028p-1}, Value{0x1.024be71dc002p+46}));
BENCHMARK_CAPTURE(family, floating_power_negative_base_integral_exponent,
                  binary(power, Value{-1.5}, Value{7.0}));

// Complex powers: a negative base to a fractional power (a sine phase of pi * b), a subnormal
// modulus with a huge phase, and a complex exponent (exp and ln too).
BENCHMARK_CAPTURE(family, complex_power_minus_8_to_half, binary(power, Value{-8.0}, Value{0.5}));
BENCHMARK_CAPTURE(family, complex_power_minus_1_to_333333_5,
                  binary(power, Value{-1.0}, Value{333333.5}));
BENCHMARK_CAPTURE(family, complex_power_minus_point_99999_to_72000000_5,
                  binary(power, Value{-0.99999}, Value{72000000.5}));
BENCHMARK_CAPTURE(family, complex_power_complex_exponent,
                  binary(power, Value{Complex{1.5, -2.5}}, Value{Complex{1.5, -2.5}}));
BENCHMARK_CAPTURE(family, complex_power_squaring,
                  binary(power, Value{Complex{1.5, -2.5}}, Value{mpz_class(99)}));

// Square roots: of the binary64 nearest to the largest integer in range and to a large rational.
BENCHMARK_CAPTURE(family, square_root_integer_of_1023_bits, [](WorkBudget& budget) {
    static const Value n = mpz_class(odd_of_bits(1023));
    benchmark::DoNotOptimize(square_root(n, budget));
});
BENCHMARK_CAPTURE(family, square_root_rational_of_2_to_23_bit_parts, [](WorkBudget& budget) {
    static const Value q = odd_fraction((1 << 23) - 1, 1 << 23);
    benchmark::DoNotOptimize(square_root(q, budget));
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(family, square_root_small, [](WorkBudget& budget) {
    benchmark::DoNotOptimize(square_root(Value{mpz_class(2)}, budget));
});

// Text: the longest integer text, rational texts through the decimal quotient, a complex text.
BENCHMARK_CAPTURE(family, text_integer_of_4300_digits, text_of(Value{mpz_class(ten_to(4300) - 1)}));
BENCHMARK_CAPTURE(family, text_rational_of_2_to_23_bit_parts,
                  text_of(odd_fraction((1 << 23) - 1, 1 << 23)))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(family, text_rational_of_ten_to_4300,
                  text_of(Value{mpq_class(ten_to(4300), ten_to(4299) + 7)}));
BENCHMARK_CAPTURE(family, text_complex,
                  text_of(Value{Complex{1.7319121124709868e-16, 2.8284271247461903}}));

} // namespace
} // namespace tavrin
