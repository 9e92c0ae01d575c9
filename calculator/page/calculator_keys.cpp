#include "app/md3_calculator_app.h"

#include <QLineEdit>

#include <string>
#include <string_view>

#include "calculator/engine/display_result.h"
#include "calculator/engine/next_display.h"
#include "qt_text/qt_text.h"

QString MD3CalculatorApp::evaluate_expression(const QString& expr_str) const {
    const QByteArray utf8 = expr_str.toUtf8();
    return tavrin::from_utf8(tavrin::display_result(tavrin::utf8_view(utf8)));
}

void MD3CalculatorApp::on_calc_click(const QString& key) {
    try {
        const QByteArray text = calc_display->text().toUtf8();
        const QByteArray label = key.toUtf8();
        const std::string next =
            tavrin::next_display(tavrin::utf8_view(text), tavrin::utf8_view(label));
        // A rule that leaves the text as it is does not touch the display.
        if (next != tavrin::utf8_view(text))
            calc_display->setText(tavrin::from_utf8(next));
    } catch (...) {
        // Only running out of memory can get here; the evaluation's failures are
        // texts already.
        calc_display->setText(tavrin::from_utf8(tavrin::general_error_text));
    }
}
