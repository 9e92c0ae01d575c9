#include "app/md3_calculator_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStackedWidget>

#include "app/page_stack.h"
#include "style/md3_style.h"

MD3CalculatorApp::MD3CalculatorApp() : QMainWindow(nullptr) {
    setWindowTitle("Tavrin Calculator");
    resize(520, 850);

    // The icon sits beside the executable, whatever the working directory is.
    const QString icon_path = QDir(QCoreApplication::applicationDirPath()).filePath("calc.ico");
    if (QFileInfo::exists(icon_path))
        setWindowIcon(QIcon(icon_path));

    setStyleSheet(tavrin::MD3_STYLE);

    stacked_widget = new PageStack;
    setCentralWidget(stacked_widget);

    conversion_data = tavrin::unit_catalogue();

    init_home_page();
    init_calculator_page();
    init_converter_page();
}
