#include <benchmark/benchmark.h>

#include <string>

#include "calculator/expression/evaluate.h"
#include "calculator/values/failures.h"

namespace {

const char* const typical[] = {
    "((1+2)*(3+4)-5)/(6+7)*Fraction('8.5')",
    "math.sqrt(2)+Fraction('3.141592653589793')",
    "2**-2**2",
    "1e-05+1",
    "Fraction('2.5')**2",
};

// Tokenise, parse and evaluate.
void BM_Evaluate(benchmark::State& state) {
    const std::string_view text = typical[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::evaluate(text));
    state.SetLabel(std::string(text));
}
BENCHMARK(BM_Evaluate)->DenseRange(0, 4);

void BM_EvaluateMillionOpenParentheses(benchmark::State& state) {
    const std::string text(1000000, '(');
    for (auto _ : state) {
        try {
            tavrin::evaluate(text);
        } catch (const tavrin::GeneralFailure&) {
        }
    }
}
BENCHMARK(BM_EvaluateMillionOpenParentheses);

// The largest decimal integer literal, converted once per evaluation.
void BM_EvaluateLargestIntegerLiteral(benchmark::State& state) {
    const std::string text = "1" + std::string(4299, '7') + "+1";
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::evaluate(text));
}
BENCHMARK(BM_EvaluateLargestIntegerLiteral);

} // namespace
