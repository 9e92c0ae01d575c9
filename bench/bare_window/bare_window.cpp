// The floor for start-up: a bare Qt window of the program's shape, showing what the program's
// home page shows (a main window of the same size and style sheet, a page stack holding one page
// with the same title and 25 buttons of the same texts), with no pages behind it, no icon and no
// unit catalogue. bench/startup times it beside the program.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "style/md3_style.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Tavrin Calculator");
    window.resize(520, 850);
    window.setStyleSheet(tavrin::MD3_STYLE);

    auto* stack = new QStackedWidget;
    window.setCentralWidget(stack);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(15, 15, 15, 15);
    auto* title = new QLabel("Tavrin Calculator");
    title->setObjectName("TitleLabel");
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const QStringList texts{"Calculator", "Length",  "Weight",      "Area",        "Volume",
                            "Time",       "Speed",   "Data",        "Temperature", "Energy",
                            "Pressure",   "Angle",   "Force",       "Power",       "Frequency",
                            "Charge",     "Voltage", "Capacitance", "Resistance",  "Activity",
                            "RadDose",    "Fuel",    "Flow",        "Density",     "Luminance"};
    for (int i = 0; i < 25; ++i) {
        auto* button = new QPushButton(texts[i]);
        button->setObjectName("GridCard");
        button->setFixedSize(90, 90);
        grid->addWidget(button, i / 5, i % 5);
    }
    layout->addLayout(grid);
    layout->addStretch();
    stack->addWidget(page);

    window.show();
    return app.exec();
}
