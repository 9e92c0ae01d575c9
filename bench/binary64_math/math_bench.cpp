// Each correctly rounded function beside glibc's (the platform's) on every argument class of
// tests/binary64_math/argument_classes.h: the typical ranges the calculator meets, random finite
// bit patterns, the borders where a function overflows, underflows or reduces differently, and
// the hard-to-round arguments. One row per function and class; one iteration calls ours and then
// glibc's on the same arguments (so that both meet the same load), and the row's counters give
// ours_ns and glibc_ns per call, their ratio, and fallback_rate: the share of the arguments that
// fast_f leaves to MPFR. The time column is that of one pass of ours over the arguments. The
// mpfr rows time MPFR alone at 53 bits on the typical range.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "binary64_math/mpfr_reference.h"
#include "tests/binary64_math/argument_classes.h"

namespace {

using tavrin::testing::ArgumentClass;
using tavrin::testing::MeasuredFunction;
using tavrin::testing::Operands;

constexpr std::size_t COUNT = 4096;

// COUNT seeded arguments of a random class; a fixed list repeated to at least 256 calls, so that
// the clock's own cost does not count.
std::vector<Operands> arguments_of(const ArgumentClass& argument_class, std::uint64_t seed) {
    std::vector<Operands> arguments;
    if (argument_class.draw) {
        tavrin::testing::Arguments random(seed);
        while (arguments.size() < COUNT)
            arguments.push_back(argument_class.draw(random));
    } else {
        while (arguments.size() < 256)
            arguments.insert(arguments.end(), argument_class.fixed.begin(),
                             argument_class.fixed.end());
    }
    return arguments;
}

template <typename F> double seconds_for_all(const std::vector<Operands>& arguments, F f) {
    const auto start = std::chrono::steady_clock::now();
    for (const Operands& a : arguments)
        benchmark::DoNotOptimize(f(a));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ours_beside_glibc(benchmark::State& state, const MeasuredFunction* function,
                       const std::vector<Operands>* arguments) {
    std::size_t fallbacks = 0;
    for (const Operands& a : *arguments)
        fallbacks += !function->fast(a).has_value();
    double ours = 0.0;
    double glibc = 0.0;
    for (auto _ : state) {
        const double pass = seconds_for_all(*arguments, function->nearest);
        state.SetIterationTime(pass);
        ours += pass;
        glibc += seconds_for_all(*arguments, function->platform);
    }
    const double calls = static_cast<double>(state.iterations() * arguments->size());
    state.counters["ours_ns"] = ours / calls * 1e9;
    state.counters["glibc_ns"] = glibc / calls * 1e9;
    state.counters["ratio"] = ours / glibc;
    state.counters["fallback_rate"] =
        static_cast<double>(fallbacks) / static_cast<double>(arguments->size());
}

void mpfr_alone(benchmark::State& state, const MeasuredFunction* function,
                const std::vector<Operands>* arguments) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Operands& a = (*arguments)[i];
        benchmark::DoNotOptimize(
            function->mpfr_unary ? tavrin::mpfr_nearest(function->mpfr_unary, a.first)
                                 : tavrin::mpfr_nearest(function->mpfr_binary, a.first, a.second));
        i = (i + 1) % arguments->size();
    }
}

// Every row, registered before main runs; the arguments live as long as the program.
const bool REGISTERED = [] {
    static std::vector<std::vector<Operands>> arguments;
    arguments.reserve(64);
    std::uint64_t seed = 1;
    for (const MeasuredFunction& function : tavrin::testing::measured_functions()) {
        for (const ArgumentClass& argument_class : function.classes) {
            arguments.push_back(arguments_of(argument_class, seed++));
            benchmark::RegisterBenchmark((function.name + "/" + argument_class.name).c_str(),
                                         ours_beside_glibc, &function, &arguments.back())
                ->UseManualTime()
                ->MinTime(0.2);
        }
        // The first class is the typical range.
        arguments.push_back(arguments_of(function.classes.front(), seed++));
        benchmark::RegisterBenchmark((function.name + "/typical/mpfr").c_str(), mpfr_alone,
                                     &function, &arguments.back())
            ->MinTime(0.2);
    }
    return true;
}();

} // namespace
