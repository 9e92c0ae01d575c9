// Each correctly rounded primitive beside glibc's (the platform's) function and beside MPFR at
// 53 bits, on 4096 seeded arguments of the ranges the calculator meets; the fast-path runs also
// report the share of arguments that fall back to MPFR.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "binary64_math/argument.h"
#include "binary64_math/exponential.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/modulus.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/power.h"
#include "binary64_math/sine_cosine.h"

namespace {

using namespace tavrin;

constexpr std::size_t COUNT = 4096;

std::vector<double> uniform(double low, double high, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    std::vector<double> values(COUNT);
    for (double& v : values)
        v = low + (high - low) * static_cast<double>(engine() >> 11) * 0x1p-53;
    return values;
}

const std::vector<double> EXP_ARGUMENTS = uniform(-700.0, 700.0, 1);
const std::vector<double> LOG_ARGUMENTS = uniform(0.0, 1000.0, 2);
const std::vector<double> TRIG_ARGUMENTS = uniform(-10.0, 10.0, 3);
const std::vector<double> BASES = uniform(0.0, 100.0, 4);
const std::vector<double> EXPONENTS = uniform(-50.0, 50.0, 5);
const std::vector<double> XS = uniform(-100.0, 100.0, 6);
const std::vector<double> YS = uniform(-100.0, 100.0, 7);

template <typename F>
void unary(benchmark::State& state, const std::vector<double>& arguments, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(arguments[i]));
        i = (i + 1) % COUNT;
    }
}

template <typename F>
void binary(benchmark::State& state, const std::vector<double>& first,
            const std::vector<double>& second, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(first[i], second[i]));
        i = (i + 1) % COUNT;
    }
}

// The fast path alone, with the share of arguments it leaves to MPFR.
template <typename F>
void fast_unary(benchmark::State& state, const std::vector<double>& arguments, F fast) {
    std::size_t undecided = 0;
    for (const double x : arguments)
        undecided += !fast(x).has_value();
    unary(state, arguments, fast);
    state.counters["fallback_share"] = static_cast<double>(undecided) / COUNT;
}

template <typename F>
void fast_binary(benchmark::State& state, const std::vector<double>& first,
                 const std::vector<double>& second, F fast) {
    std::size_t undecided = 0;
    for (std::size_t i = 0; i < COUNT; ++i)
        undecided += !fast(first[i], second[i]).has_value();
    binary(state, first, second, fast);
    state.counters["fallback_share"] = static_cast<double>(undecided) / COUNT;
}

#define UNARY_BENCHMARKS(name, arguments, standard, mpfr_function)                                 \
    void name##_fast(benchmark::State& state) {                                                    \
        fast_unary(state, arguments, fast_##name);                                                 \
    }                                                                                              \
    void name##_nearest(benchmark::State& state) {                                                 \
        unary(state, arguments, nearest_##name);                                                   \
    }                                                                                              \
    void name##_glibc(benchmark::State& state) {                                                   \
        unary(state, arguments, [](double x) { return standard(x); });                             \
    }                                                                                              \
    void name##_mpfr(benchmark::State& state) {                                                    \
        unary(state, arguments, [](double x) { return mpfr_nearest(mpfr_function, x); });          \
    }                                                                                              \
    BENCHMARK(name##_fast);                                                                        \
    BENCHMARK(name##_nearest);                                                                     \
    BENCHMARK(name##_glibc);                                                                       \
    BENCHMARK(name##_mpfr)

#define BINARY_BENCHMARKS(name, first, second, standard, mpfr_function)                            \
    void name##_fast(benchmark::State& state) {                                                    \
        fast_binary(state, first, second, fast_##name);                                            \
    }                                                                                              \
    void name##_nearest(benchmark::State& state) {                                                 \
        binary(state, first, second, nearest_##name);                                              \
    }                                                                                              \
    void name##_glibc(benchmark::State& state) {                                                   \
        binary(state, first, second, [](double x, double y) { return standard(x, y); });           \
    }                                                                                              \
    void name##_mpfr(benchmark::State& state) {                                                    \
        binary(state, first, second,                                                               \
               [](double x, double y) { return mpfr_nearest(mpfr_function, x, y); });              \
    }                                                                                              \
    BENCHMARK(name##_fast);                                                                        \
    BENCHMARK(name##_nearest);                                                                     \
    BENCHMARK(name##_glibc);                                                                       \
    BENCHMARK(name##_mpfr)

UNARY_BENCHMARKS(exp, EXP_ARGUMENTS, std::exp, mpfr_exp);
UNARY_BENCHMARKS(log, LOG_ARGUMENTS, std::log, mpfr_log);
UNARY_BENCHMARKS(log2, LOG_ARGUMENTS, std::log2, mpfr_log2);
UNARY_BENCHMARKS(sin, TRIG_ARGUMENTS, std::sin, mpfr_sin);
UNARY_BENCHMARKS(cos, TRIG_ARGUMENTS, std::cos, mpfr_cos);
BINARY_BENCHMARKS(pow, BASES, EXPONENTS, std::pow, mpfr_pow);
BINARY_BENCHMARKS(hypot, XS, YS, std::hypot, mpfr_hypot);
BINARY_BENCHMARKS(atan2, YS, XS, std::atan2, mpfr_atan2);

} // namespace
