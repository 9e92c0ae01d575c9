/*
 * Builds the calculator page: a display above a grid of five rows by five keys, added to the
 * stacked widget. The key labels come from a constant table, and the kind of a label picks the
 * object name by which the style sheet finds the key. A click sends the key's own text to
 * on_calc_click, which changes the display, so the widgets made here hold no calculator logic.
 */
#include "app/md3_calculator_app.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>
#include <string_view>

#include "calculator/engine/keypad.h"
#include "calculator/page/calculator_display.h"
#include "qt_text/qt_text.h"

namespace {

// The style sheet's object name for each kind of key.
QString key_object_name(tavrin::KeyKind kind) {
    switch (kind) {
    case tavrin::KeyKind::operation:
        return "CalcOpBtn";
    case tavrin::KeyKind::scientific:
        return "SciBtn";
    case tavrin::KeyKind::basic:
        break;
    }
    return "CalcBtn";
}

} // namespace

void MD3CalculatorApp::init_calculator_page() {
    auto* page = new QWidget;
    QVBoxLayout* layout = begin_inner_page(page, 15);

    calc_display = new CalculatorDisplay("0");
    calc_display->setObjectName("Display");
    calc_display->setReadOnly(true);
    // No length limit: a line edit would cut a longer text short without a sign, and drop keys.
    calc_display->setMaxLength(std::numeric_limits<int>::max());
    calc_display->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    calc_display->setFixedHeight(100);
    calc_display->setAccessibleName("Display");
    layout->addWidget(calc_display);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const std::string_view label = tavrin::keypad_labels[row][column];
            const QString text = tavrin::from_utf8(label);
            auto* key = new QPushButton(text);
            key->setObjectName(key_object_name(tavrin::key_kind(label)));
            key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            key->setCursor(Qt::PointingHandCursor);
            key->setAccessibleName(tavrin::from_utf8(tavrin::key_accessible_name(label)));
            // The text is captured by value because it is a local of the loop body, gone long
            // before a click. With this as the context object, the connection ends when the app
            // object does.
            connect(key, &QPushButton::clicked, this, [this, text] { on_calc_click(text); });
            grid->addWidget(key, row, column);
        }
    }
    layout->addLayout(grid);

    stacked_widget->addWidget(page);
}
