// Building the whole window: MD3CalculatorApp constructed and shown, on the offscreen platform.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "app/md3_calculator_app.h"

static void BM_BuildAndShowWindow(benchmark::State& state) {
    // The window is destroyed at the end of each pass, so its teardown is timed too.
    for (auto _ : state) {
        MD3CalculatorApp window;
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_BuildAndShowWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before QApplication is constructed, since that is when Qt picks its platform plugin; a
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
