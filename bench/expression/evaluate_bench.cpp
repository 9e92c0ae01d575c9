/*
 * Times evaluation from text to value, on everyday expressions and on two extreme texts. Each
 * iteration creates its own work budget, since charges add up in a budget and would otherwise
 * carry over into later iterations.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/expression/typical_expressions.h"
#include "calculator/expression/evaluate.h"
#include "calculator/values/values.h"

namespace {

// Tokenise, parse and evaluate.
void BM_Evaluate(benchmark::State& state) {
    const std::string_view text = typical_expressions[state.range(0)];
    for (auto _ : state) {
        tavrin::WorkBudget budget;
        benchmark::DoNotOptimize(tavrin::evaluate(text, budget));
    }
    state.SetLabel(std::string(text));
}
BENCHMARK(BM_Evaluate)->DenseRange(0, 4);

void BM_EvaluateMillionOpenParentheses(benchmark::State& state) {
    const std::string text(1000000, '(');
    for (auto _ : state) {
        // The refusal is caught inside the loop, so throwing it is part of the measured time.
        try {
            tavrin::WorkBudget budget;
            tavrin::evaluate(text, budget);
        } catch (const tavrin::GeneralFailure&) {
        }
    }
}
BENCHMARK(BM_EvaluateMillionOpenParentheses);

// The largest decimal integer literal, converted once per evaluation.
void BM_EvaluateLargestIntegerLiteral(benchmark::State& state) {
    // 1 + 4299 = 4300 digits before the plus sign.
    const std::string text = "1" + std::string(4299, '7') + "+1";
    for (auto _ : state) {
        tavrin::WorkBudget budget;
        benchmark::DoNotOptimize(tavrin::evaluate(text, budget));
    }
}
BENCHMARK(BM_EvaluateLargestIntegerLiteral);

} // namespace
