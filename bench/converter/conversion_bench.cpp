/*
 * Times a whole unit conversion, and separately the parser that reads typed numbers. The
 * conversion benchmark runs once for each category index it is registered with and labels the row
 * with that category's name. The parser benchmarks differ only in their text, which they hand to
 * one shared loop that also reports throughput in bytes.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "converter/engine/conversion_text.h"
#include "converter/engine/typed_number.h"
#include "converter/engine/unit_catalogue.h"

namespace {

// One full conversion (parse, convert, both texts) per category, from its first unit to its last.
void BM_ConversionText(benchmark::State& state) {
    const tavrin::UnitCatalogue& catalogue = tavrin::unit_catalogue();
    // The index is a position in the catalogue; DenseRange(0, 23) includes both ends, so the
    // catalogue needs at least 24 categories.
    const tavrin::UnitCategory& category = catalogue[static_cast<std::size_t>(state.range(0))];
    const int last = static_cast<int>(category.units.size()) - 1;
    const std::string typed = "1234.5678";
    for (auto _ : state) {
        std::string label =
            tavrin::conversion_text({typed, category.name, 0, last, category.units.front().name,
                                     category.units.back().name},
                                    catalogue);
        benchmark::DoNotOptimize(label);
    }
    state.SetLabel(category.name);
}
BENCHMARK(BM_ConversionText)->DenseRange(0, 23);

void parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto value = tavrin::parse_typed_number(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParsePlain(benchmark::State& state) {
    parse(state, "-1234.5678e-3");
}
BENCHMARK(BM_ParsePlain);

// Full-width digits between no-break and ideographic spaces.
void BM_ParseUnicode(benchmark::State& state) {
    parse(state, "\u00a0\u3000１２３４.５６７８\u00a0");
}
BENCHMARK(BM_ParseUnicode);

// 30,000 characters: digits with underscores, mixed with Arabic-Indic digits.
void BM_ParseThirtyThousandCharacters(benchmark::State& state) {
    std::string text = "1";
    // size() counts UTF-8 bytes, four per step: the loop stops at 1 + 4 * 7498 = 29993, and the
    // exponent makes it 29999.
    while (text.size() < 29990)
        text += "_2\xD9\xA3"; // "_2٣": 3 characters
    text += "e-9999";
    parse(state, text);
}
BENCHMARK(BM_ParseThirtyThousandCharacters);

void BM_ParseThirtyThousandRefused(benchmark::State& state) {
    parse(state, std::string(29999, '1') + "x");
}
BENCHMARK(BM_ParseThirtyThousandRefused);

} // namespace
