#include "app/md3_calculator_app.h"

#include <QStackedWidget>
#include <QWidget>

void MD3CalculatorApp::init_home_page() {
    auto* page = new QWidget;
    stacked_widget->addWidget(page);
}
