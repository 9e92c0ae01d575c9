#include "app/md3_calculator_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "app/accessible_role.h"
#include "app/light_palette.h"
#include "app/page_stack.h"
#include "app/return_presses_buttons.h"
#include "app/spoken_notice.h"
#include "app/styled_when_shown.h"
#include "style/md3_style.h"

MD3CalculatorApp::MD3CalculatorApp() : QMainWindow(nullptr) {
    setWindowTitle("Tavrin Calculator");
    resize(520, 850);

    // The icon sits beside the executable, whatever the working directory is.
    const QString icon_path = QDir(QCoreApplication::applicationDirPath()).filePath("calc.ico");
    if (QFileInfo::exists(icon_path))
        setWindowIcon(QIcon(icon_path));

    // Before any widget exists: what the style sheet does not colour takes the sheet's colours,
    // not the system theme's, which may be dark.
    use_light_palette();
    setStyleSheet(tavrin::MD3_STYLE);

    stacked_widget = new PageStack;
    set_accessible_role(stacked_widget, QAccessible::Client);
    setCentralWidget(stacked_widget);

    conversion_data = tavrin::unit_catalogue();

    init_home_page();
    init_calculator_page();
    init_converter_page();

    // A screen reader says a page's name as the focus enters it (the converter's is its title,
    // set as it opens).
    for (const int index : {calculator_page_index, converter_page_index})
        set_accessible_role(stacked_widget->widget(index), QAccessible::Grouping);
    stacked_widget->widget(calculator_page_index)->setAccessibleName("Calculator");
    press_buttons_with_return(this);
    new SpokenNotice(this); // what "=" and "Convert" give, for a screen reader to speak
}

QVBoxLayout* MD3CalculatorApp::begin_inner_page(QWidget* page, int margin) {
    // Polished while still empty: polishing the window at start-up stops at this page, and its
    // widgets are styled and polished when it is first shown.
    page->ensurePolished();
    style_when_shown(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margin, margin, margin, margin);

    auto* back = new QPushButton("← Back");
    back->setObjectName("BackBtn");
    back->setCursor(Qt::PointingHandCursor);
    back->setAccessibleName("Back");
    connect(back, &QPushButton::clicked, this,
            [this] { stacked_widget->setCurrentIndex(home_page_index); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    return layout;
}
