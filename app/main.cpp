#include <QApplication>

#include "app/md3_calculator_app.h"
#include "app/screen_fit.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MD3CalculatorApp window;
    fit_to_screen(window); // the whole window on a screen smaller than the size it asks for
    window.show();
    return app.exec();
}
