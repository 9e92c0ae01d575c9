// The calculator's display on the longest texts: "=" on a display that gives the longest result
// one budget lets through (about 49,000 characters), and a key pressed on such a text, each
// clicked and then painted, as the user sees it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "app/md3_calculator_app.h"

namespace {

QPushButton* key(MD3CalculatorApp& window, const QString& label) {
    QWidget* page = window.stacked_widget->widget(MD3CalculatorApp::calculator_page_index);
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->text() == label)
            return button;
    return nullptr;
}

// One press of `label` on the display `text`, then the repaint of the display.
void press_on(benchmark::State& state, const QString& text, const QString& label) {
    MD3CalculatorApp window;
    window.show();
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    QCoreApplication::processEvents();
    QPushButton* button = key(window, label);
    for (auto _ : state) {
        state.PauseTiming();
        window.calc_display->setText(text);
        window.calc_display->repaint();
        state.ResumeTiming();
        button->click();
        window.calc_display->repaint();
    }
    state.counters["characters"] = static_cast<double>(window.calc_display->text().size());
}

const QString LONGEST_RESULT = "0." + QString(47999, '0') + "7"; // 1.0÷(10××48000)×7

void BM_ShowLongestResult(benchmark::State& state) {
    press_on(state, "1.0÷(10××48000)×7", "=");
}
BENCHMARK(BM_ShowLongestResult)->Unit(benchmark::kMillisecond);

void BM_KeyOnLongestResult(benchmark::State& state) {
    press_on(state, LONGEST_RESULT, "5");
}
BENCHMARK(BM_KeyOnLongestResult)->Unit(benchmark::kMillisecond);

void BM_BackspaceOnLongestResult(benchmark::State& state) {
    press_on(state, LONGEST_RESULT, "←");
}
BENCHMARK(BM_BackspaceOnLongestResult)->Unit(benchmark::kMillisecond);

// A text of a million characters, far beyond what a result can be: only the driver can put it
// on the display, and a key still works on it whole.
void BM_KeyOnMillionCharacterText(benchmark::State& state) {
    press_on(state, QString(1000000, '7'), "5");
}
BENCHMARK(BM_KeyOnMillionCharacterText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
