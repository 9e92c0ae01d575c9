/*
 * Times the tokeniser alone and then the parser, on everyday expressions, long flat sums and texts
 * that are refused. Comparing the tokenising and parsing rows for the same index shows what
 * parsing adds. Each parse gets a new work budget, so no iteration starts with the charges of the
 * one before.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/expression/typical_expressions.h"
#include "calculator/expression/parse.h"
#include "calculator/expression/tokeniser.h"
#include "calculator/values/values.h"

namespace {

void BM_Tokenise(benchmark::State& state) {
    const std::string_view text = typical_expressions[state.range(0)];
    for (auto _ : state) {
        tavrin::Tokeniser tokeniser(text);
        // next() advances the tokeniser, so each iteration builds a new one; the end token stops
        // the loop and is not itself passed to DoNotOptimize.
        for (tavrin::Token token = tokeniser.next(); token.kind != tavrin::TokenKind::end;
             token = tokeniser.next())
            benchmark::DoNotOptimize(token);
    }
    state.SetLabel(std::string(text));
}
BENCHMARK(BM_Tokenise)->DenseRange(0, 4);

void BM_TokeniseAndParse(benchmark::State& state) {
    const std::string_view text = typical_expressions[state.range(0)];
    for (auto _ : state) {
        tavrin::WorkBudget budget;
        benchmark::DoNotOptimize(tavrin::parse(text, budget));
    }
    state.SetLabel(std::string(text));
}
BENCHMARK(BM_TokeniseAndParse)->DenseRange(0, 4);

// A long text without nesting: time linear in its length.
void BM_ParseLongSum(benchmark::State& state) {
    std::string text;
    // Each step adds three characters: 1000 steps give 3001 with the final 1, and 100000 give
    // 300001.
    for (int i = 0; i < state.range(0); ++i)
        text += "12+";
    text += "1";
    for (auto _ : state) {
        tavrin::WorkBudget budget;
        benchmark::DoNotOptimize(tavrin::parse(text, budget));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ParseLongSum)->Arg(1000)->Arg(100000);

void BM_RejectMillionOpenParentheses(benchmark::State& state) {
    const std::string text(1000000, '(');
    for (auto _ : state) {
        // An escaping failure would end the program, so it is caught in each iteration and its
        // cost is timed.
        try {
            tavrin::WorkBudget budget;
            tavrin::parse(text, budget);
        } catch (const tavrin::GeneralFailure&) {
        }
    }
}
BENCHMARK(BM_RejectMillionOpenParentheses);

// A fault at the very end: the whole text is read before it is refused.
void BM_RejectLongSumWithTrailingOperator(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "12+";
    for (auto _ : state) {
        try {
            tavrin::WorkBudget budget;
            tavrin::parse(text, budget);
        } catch (const tavrin::GeneralFailure&) {
        }
    }
}
BENCHMARK(BM_RejectLongSumWithTrailingOperator);

} // namespace
