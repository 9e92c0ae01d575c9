#include "app/md3_calculator_app.h"

#include <QStackedWidget>
#include <QWidget>

void MD3CalculatorApp::init_calculator_page() {
    auto* page = new QWidget;
    stacked_widget->addWidget(page);
}

QString MD3CalculatorApp::evaluate_expression(const QString& expr_str) const {
    return expr_str;
}

void MD3CalculatorApp::on_calc_click(const QString&) {}
