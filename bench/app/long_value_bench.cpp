// What "Convert" costs on the longest values: one of the longest length converted, and values of
// a million and four million characters (pasted), refused by their length.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>

#include "app/md3_calculator_app.h"
#include "converter/engine/conversion_text.h"

namespace {

constexpr qsizetype kLongest = static_cast<qsizetype>(tavrin::longest_typed_value);

// 1 written with `length` characters: a 1, zeros, and the exponent that takes them back.
QString one_with_zeros(qsizetype length) {
    for (qsizetype digits = 1;; ++digits) {
        const qsizetype zeros = length - 3 - digits; // "1", "e-" and the exponent's digits
        if (QString::number(zeros).size() == digits)
            return "1" + QString(zeros, '0') + "e-" + QString::number(zeros);
    }
}

// 0. followed by the digits 1234567890 over and over, `length` characters in all.
QString repeated_digits(qsizetype length) {
    return "0." + QString("1234567890").repeated(length / 10 + 1).left(length - 2);
}

// Length, m to m: one click of "Convert" (do_convert), the label included.
void convert_in_window(benchmark::State& state, const QString& value) {
    MD3CalculatorApp window;
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(4);
    window.combo_to->setCurrentIndex(4);
    window.input_val->setText(value);
    if (window.input_val->text() != value)
        state.SkipWithError("the field cut the value");
    for (auto _ : state) {
        window.do_convert();
        benchmark::DoNotOptimize(window.result_label->text().size());
    }
    state.counters["characters"] = static_cast<double>(value.size());
    state.SetLabel(window.result_label->text().section('\n', -1).toStdString());
}

void BM_ConvertLongestOne(benchmark::State& state) {
    convert_in_window(state, one_with_zeros(kLongest));
}
BENCHMARK(BM_ConvertLongestOne)->Unit(benchmark::kMillisecond);

void BM_ConvertLongestDigits(benchmark::State& state) {
    convert_in_window(state, repeated_digits(kLongest));
}
BENCHMARK(BM_ConvertLongestDigits)->Unit(benchmark::kMillisecond);

// Past the length: "Invalid Input" from the length alone.
void BM_ConvertRefusedDigits(benchmark::State& state) {
    convert_in_window(state, repeated_digits(state.range(0)));
}
BENCHMARK(BM_ConvertRefusedDigits)
    ->Arg(kLongest + 1)
    ->Arg(1'000'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond);

// Pasting a million characters into the shown field and drawing it, before any "Convert".
void BM_PasteMillionCharactersIntoShownField(benchmark::State& state) {
    MD3CalculatorApp window;
    window.show();
    window.open_converter("Length");
    const QString value = repeated_digits(1'000'000);
    for (auto _ : state) {
        window.input_val->clear();
        window.input_val->insert(value);
        window.input_val->repaint();
    }
}
BENCHMARK(BM_PasteMillionCharactersIntoShownField)->Unit(benchmark::kMillisecond);

} // namespace
