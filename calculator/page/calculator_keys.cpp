#include "app/md3_calculator_app.h"

#include <QLineEdit>

#include <string>

#include "app/spoken_notice.h"
#include "calculator/engine/display_result.h"
#include "calculator/engine/next_display.h"
#include "qt_text/qt_text.h"

QString MD3CalculatorApp::evaluate_expression(const QString& expr_str) const {
    return tavrin::from_utf8(tavrin::display_result(tavrin::to_utf8(expr_str)));
}

void MD3CalculatorApp::on_calc_click(const QString& key) {
    try {
        const std::string text = tavrin::to_utf8(calc_display->text());
        const std::string next = tavrin::next_display(text, tavrin::to_utf8(key));
        // A rule that leaves the text as it is does not touch the display.
        if (next != text) {
            calc_display->setText(tavrin::from_utf8(next));
            // A result is read from its first digits; while keys are appended, the end is shown.
            if (key == "=")
                calc_display->setCursorPosition(0);
        }
    } catch (...) {
        // Only running out of memory can get here; the evaluation's failures are
        // texts already.
        calc_display->setText(tavrin::from_utf8(tavrin::general_error_text));
    }
    if (key == "=")
        spoken_notice(this).announce(calc_display->text()); // the focus stays on "="
}
