// What the window's look adds: building and showing it fitted to a screen shorter than it asks for
// (the offscreen platform's is 800 by 800), and drawing the conversion result, which can be
// selected.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include "app/md3_calculator_app.h"
#include "app/screen_fit.h"

static void BM_BuildFitAndShowWindow(benchmark::State& state) {
    for (auto _ : state) {
        MD3CalculatorApp window;
        fit_to_screen(window);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_BuildFitAndShowWindow)->Unit(benchmark::kMillisecond);

static void BM_DrawConversionResult(benchmark::State& state) {
    MD3CalculatorApp window;
    window.show();
    window.open_converter("Length");
    window.combo_from->setCurrentText("mile");
    window.input_val->setText("26.2");
    window.do_convert();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QPixmap drawn = window.result_label->grab();
        benchmark::DoNotOptimize(&drawn);
    }
}
BENCHMARK(BM_DrawConversionResult)->Unit(benchmark::kMicrosecond);
