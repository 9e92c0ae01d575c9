// Announcing a result to a screen reader, as "=" and "Convert" do after setting their text: the
// longest result one budget lets through, on a shown window. (The offscreen platform has no
// accessibility bridge, so this is the cost every user pays; with a screen reader running, the
// bridge's signal and the reader's reading of the text come on top.)
#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include "app/md3_calculator_app.h"
#include "app/spoken_notice.h"

namespace {

void BM_AnnounceLongestResult(benchmark::State& state) {
    MD3CalculatorApp window;
    window.show();
    QCoreApplication::processEvents();
    const QString longest = "0." + QString(47999, '0') + "7";
    SpokenNotice& notice = spoken_notice(&window);
    for (auto _ : state) {
        notice.announce(longest);
        benchmark::DoNotOptimize(notice.text().size());
    }
}
BENCHMARK(BM_AnnounceLongestResult)->Unit(benchmark::kMicrosecond);

} // namespace
