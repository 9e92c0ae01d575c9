#include "app/md3_calculator_app.h"

#include <QLineEdit>

#include <string>
#include <utility>

#include "app/spoken_notice.h"
#include "calculator/engine/display_result.h"
#include "calculator/engine/next_display.h"
#include "qt_text/qt_text.h"

namespace {

// The text after the key; only running out of memory can make next_display throw (the
// evaluation's failures are texts already), and that shows the general error as well.
std::string after_key(const std::string& text, const std::string& key) {
    try {
        return tavrin::next_display(text, key);
    } catch (...) {
        return std::string(tavrin::general_error_text);
    }
}

} // namespace

QString MD3CalculatorApp::evaluate_expression(const QString& expr_str) const {
    return tavrin::from_utf8(tavrin::display_result(tavrin::to_utf8(expr_str)));
}

void MD3CalculatorApp::on_calc_click(const QString& key) {
    const std::string utf8_key = tavrin::to_utf8(key);
    if (key_run) {
        std::string next = after_key(key_run->text, utf8_key);
        if (next != key_run->text) {
            key_run->text = std::move(next);
            key_run->changed = true;
            key_run->result_shown = key == "=";
        }
        if (key == "=")
            spoken_notice(this).announce(tavrin::from_utf8(key_run->text));
        return;
    }
    try {
        const std::string text = tavrin::to_utf8(calc_display->text());
        const std::string next = after_key(text, utf8_key);
        // A rule that leaves the text as it is does not touch the display.
        if (next != text) {
            calc_display->setText(tavrin::from_utf8(next));
            // A result is read from its first digits; while keys are appended, the end is shown.
            if (key == "=")
                calc_display->setCursorPosition(0);
        }
    } catch (...) {
        calc_display->setText(tavrin::from_utf8(tavrin::general_error_text));
    }
    if (key == "=")
        spoken_notice(this).announce(calc_display->text()); // the focus stays on "="
}

void MD3CalculatorApp::open_key_run(const QString& start) {
    key_run = KeyRun{.start = start, .text = tavrin::to_utf8(start)};
}

void MD3CalculatorApp::close_key_run() {
    if (!key_run)
        return;
    const KeyRun run = std::move(*key_run);
    key_run.reset();
    // A text no key changed is shown as it came, even a part of it that UTF-8 cannot hold.
    calc_display->setText(run.changed ? tavrin::from_utf8(run.text) : run.start);
    if (run.result_shown)
        calc_display->setCursorPosition(0);
}
