// A script's run of n keys on the calculator: tavrin-drive's request of n "1" keys, read from its
// JSON line and answered, and the run alone as the window presses it (each key clicked, the display
// drawn with the last text). The display takes the text once, at the end of the run; clicked one
// by one, each key lays the growing text out anew, so that n keys cost n squared.
#include <QApplication>
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/md3_calculator_app.h"
#include "tools/drive/window_driver.h"

namespace {

// The display set to "0" outside the timing, so that each run ends on a text the display does not
// hold yet (a line edit given its own text again does not lay it out anew).
void clear_display(benchmark::State& state, MD3CalculatorApp& window) {
    state.PauseTiming();
    window.calc_display->setText("0");
    window.calc_display->repaint();
    state.ResumeTiming();
}

struct CalculatorWindow {
    CalculatorWindow() {
        window.show();
        window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
        QCoreApplication::processEvents();
        for (QPushButton* button : window.stacked_widget->widget(1)->findChildren<QPushButton*>())
            if (button->text() == "1")
                one = button;
    }
    MD3CalculatorApp window;
    QPushButton* one = nullptr;
};

void report(benchmark::State& state, const CalculatorWindow& shown) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (shown.window.calc_display->text().size() != state.range(0))
        state.SkipWithError("the display does not hold one digit per key");
}

void BM_DriverKeysRequest(benchmark::State& state) {
    CalculatorWindow shown;
    WindowDriver driver(shown.window);
    QByteArray line = "{\"keys\": [\"1\"";
    for (std::int64_t i = 1; i < state.range(0); ++i)
        line += ", \"1\"";
    line += "]}";
    for (auto _ : state) {
        clear_display(state, shown.window);
        const QJsonObject answer = driver.answer(QJsonDocument::fromJson(line).object());
        benchmark::DoNotOptimize(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        shown.window.calc_display->repaint();
    }
    report(state, shown);
}
BENCHMARK(BM_DriverKeysRequest)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The driver's request of one key on a display of 666,500 "π" (1,333,000 bytes, within the
// longest text "=" evaluates), read from its JSON line and answered: one layout of the text.
void BM_DriverKeyOnLongDisplay(benchmark::State& state) {
    CalculatorWindow shown;
    WindowDriver driver(shown.window);
    const QByteArray line =
        "{\"keys\": [\"1\"], \"display\": \"" + QString(666500, QChar(0x03C0)).toUtf8() + "\"}";
    for (auto _ : state) {
        clear_display(state, shown.window);
        const QJsonObject answer = driver.answer(QJsonDocument::fromJson(line).object());
        benchmark::DoNotOptimize(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    }
    state.counters["characters"] = static_cast<double>(shown.window.calc_display->text().size());
}
BENCHMARK(BM_DriverKeyOnLongDisplay)->Unit(benchmark::kMillisecond);

void BM_KeyRun(benchmark::State& state) {
    CalculatorWindow shown;
    for (auto _ : state) {
        clear_display(state, shown.window);
        shown.window.open_key_run("0");
        for (std::int64_t i = 0; i < state.range(0); ++i)
            shown.one->click();
        shown.window.close_key_run();
        shown.window.calc_display->repaint();
    }
    report(state, shown);
}
BENCHMARK(BM_KeyRun)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The same keys clicked one by one, each drawn as it would be on screen had the event loop run
// between them (only 4,000 of them: 40,000 take about a minute).
void BM_KeysOneByOne(benchmark::State& state) {
    CalculatorWindow shown;
    for (auto _ : state) {
        clear_display(state, shown.window);
        for (std::int64_t i = 0; i < state.range(0); ++i)
            shown.one->click();
        shown.window.calc_display->repaint();
    }
    report(state, shown);
}
BENCHMARK(BM_KeysOneByOne)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
