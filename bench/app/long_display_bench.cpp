// The calculator's display on the longest texts: "=" on a display that gives the longest result
// one budget lets through (about 49,000 characters), and a key pressed on such a text, each
// clicked and then painted, as the user sees it. Then what the display adds to a line edit on
// long texts (its marks, the wheel, the tooltip), beside a plain line edit drawing the same.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWheelEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/md3_calculator_app.h"
#include "calculator/page/calculator_display.h"
#include "calculator/page/display_tooltip.h"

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

// The texts of the display benchmarks by their argument: digits of a given length (0), text of
// characters that the display's font does not have (1, a fallback font draws them), and "π" (2).
QString display_text(const benchmark::State& state) {
    const auto length = static_cast<qsizetype>(state.range(0));
    if (state.range(1) == 0)
        return QString(length, '7');
    if (state.range(1) == 2)
        return QString(length, QChar(0x03C0));
    return QString::fromUcs4(U"\u4E00\u0E01\U0001F600").repeated(length / 4);
}

// The window on the calculator page, and a plain line edit of the display's look and size in
// its place, for comparison: it shapes its text, as a line edit does unless told otherwise.
struct ShownDisplay {
    ShownDisplay() {
        window.show();
        window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
        QCoreApplication::processEvents();
        display = static_cast<CalculatorDisplay*>(window.calc_display);
        plain = new QLineEdit(display->parentWidget());
        plain->setObjectName("Display");
        plain->setReadOnly(true);
        plain->setMaxLength(display->maxLength());
        plain->setAlignment(display->alignment());
        plain->setGeometry(display->geometry());
        plain->show();
    }
    // The display for an argument of 0, the plain line edit for 1.
    QLineEdit* line(std::int64_t which) const { return which == 0 ? display : plain; }

    MD3CalculatorApp window;
    CalculatorDisplay* display = nullptr;
    QLineEdit* plain = nullptr;
};

// The text arguments of the display benchmarks, each drawn by the display (last argument 0) and
// by a plain line edit (1).
void display_arguments(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct({{31, 2000, 48002, 666666}, {0}, {0, 1}});
    benchmark->ArgsProduct({{48002}, {1}, {0, 1}});
    benchmark->ArgsProduct({{666666}, {2}, {0, 1}});
    benchmark->Unit(benchmark::kMillisecond);
}

// Setting a text and drawing it.
void BM_SetAndDrawText(benchmark::State& state) {
    ShownDisplay shown;
    QLineEdit* line = shown.line(state.range(2));
    const QString text = display_text(state);
    for (auto _ : state) {
        line->setText(text);
        line->repaint();
        state.PauseTiming();
        line->setText("0");
        line->repaint();
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SetAndDrawText)->Apply(display_arguments);

// Drawing the text as it is (a repaint with no change, as when a window above it moves away).
void BM_RedrawText(benchmark::State& state) {
    ShownDisplay shown;
    QLineEdit* line = shown.line(state.range(2));
    line->setText(display_text(state));
    line->repaint();
    for (auto _ : state)
        line->repaint();
}
BENCHMARK(BM_RedrawText)->Apply(display_arguments);

// One notch of the wheel towards the end from the start, and the drawing it causes (a plain line
// edit ignores the wheel: it only draws).
void BM_WheelStep(benchmark::State& state) {
    ShownDisplay shown;
    QLineEdit* line = shown.line(state.range(2));
    line->setText(display_text(state));
    const QPointF at = line->rect().center();
    for (auto _ : state) {
        state.PauseTiming();
        line->setCursorPosition(0);
        line->repaint();
        state.ResumeTiming();
        QWheelEvent event(at, line->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(line, &event);
        line->repaint();
    }
}
BENCHMARK(BM_WheelStep)->Apply(display_arguments);

// The tooltip of a display text: its text made, laid out and drawn as a tooltip's label does,
// for texts up to the limit, one beyond it (its length only), and, for comparison, a text of
// 20,000 characters laid out whole as a tooltip would without the limit (last argument 1).
void BM_TooltipLabel(benchmark::State& state) {
    const QString text(static_cast<qsizetype>(state.range(0)), '7');
    QString tip;
    if (state.range(1) == 0) {
        tip = display_tooltip(text);
    } else {
        for (qsizetype i = 0; i < text.size(); i += tooltip_line_length)
            tip += (i == 0 ? "" : "<br>") + text.mid(i, tooltip_line_length);
        tip = "<p style=\"white-space:pre\">" + tip + "</p>";
    }
    // The label a tooltip lays its text out in.
    const auto laid_out = [&tip] {
        auto label = std::make_unique<QLabel>();
        label->setWordWrap(true);
        label->setText(tip);
        label->adjustSize();
        return label;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(laid_out()->grab());
    state.counters["height"] = static_cast<double>(laid_out()->height());
}
BENCHMARK(BM_TooltipLabel)
    ->ArgsProduct({{31, tooltip_length_limit, 600000}, {0}})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
