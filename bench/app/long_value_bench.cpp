// What "Convert" costs when the value field holds a 1,000,000-character numeral (pasted).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <benchmark/benchmark.h>

#include "app/md3_calculator_app.h"

namespace {

constexpr int kLength = 1'000'000;

// 1 written with a million characters: a 1, zeros, and the exponent that takes them back.
QString one_with_zeros() {
    const QString exponent = "e-999991";
    return "1" + QString(kLength - 1 - exponent.size(), '0') + exponent;
}

// 0. followed by the digits 1234567890 over and over.
QString repeated_digits() {
    return "0." + QString("1234567890").repeated(kLength / 10).left(kLength - 2);
}

// Length, m to m: one click of "Convert" (do_convert), the label included.
void convert_in_window(benchmark::State& state, const QString& value) {
    MD3CalculatorApp window;
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(4);
    window.combo_to->setCurrentIndex(4);
    window.input_val->setText(value);
    if (window.input_val->text().size() != kLength)
        state.SkipWithError("the field cut the value");
    for (auto _ : state) {
        window.do_convert();
        benchmark::DoNotOptimize(window.result_label->text().size());
    }
    state.SetLabel(window.result_label->text().section('\n', 1).toStdString());
}

void BM_ConvertMillionCharacterOne(benchmark::State& state) {
    convert_in_window(state, one_with_zeros());
}
BENCHMARK(BM_ConvertMillionCharacterOne)->Unit(benchmark::kMillisecond);

void BM_ConvertMillionCharacterDigits(benchmark::State& state) {
    convert_in_window(state, repeated_digits());
}
BENCHMARK(BM_ConvertMillionCharacterDigits)->Unit(benchmark::kMillisecond);

// Pasting the million characters into the shown field and drawing it, before any "Convert".
void BM_PasteMillionCharactersIntoShownField(benchmark::State& state) {
    MD3CalculatorApp window;
    window.show();
    window.open_converter("Length");
    const QString value = repeated_digits();
    for (auto _ : state) {
        window.input_val->clear();
        window.input_val->insert(value);
        window.input_val->repaint();
    }
}
BENCHMARK(BM_PasteMillionCharactersIntoShownField)->Unit(benchmark::kMillisecond);

} // namespace
