#pragma once

#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include "app/md3_calculator_app.h"

namespace tavrin {

// Widget tests find the window's buttons as a user does, by the text on them.

// The button on `page` that shows `text`, or null when it has none.
inline QPushButton* button_labelled(QWidget* page, const QString& text) {
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The same on the window's page at `page_index` (MD3CalculatorApp's page indices).
inline QPushButton* button_labelled(MD3CalculatorApp& window, int page_index, const QString& text) {
    return button_labelled(window.stacked_widget->widget(page_index), text);
}

} // namespace tavrin
