#include "app/md3_calculator_app.h"

QString MD3CalculatorApp::evaluate_expression(const QString& expr_str) const {
    return expr_str;
}

void MD3CalculatorApp::on_calc_click(const QString&) {}
