#include "app/md3_calculator_app.h"

#include <QStackedWidget>
#include <QWidget>

void MD3CalculatorApp::init_converter_page() {
    auto* page = new QWidget;
    stacked_widget->addWidget(page);
}

void MD3CalculatorApp::open_converter(const QString&) {}

void MD3CalculatorApp::do_convert() {}
