#include <QApplication>

#include "app/md3_calculator_app.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MD3CalculatorApp window;
    window.show();
    return app.exec();
}
