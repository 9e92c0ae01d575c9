/*
 * Builds the home page, a title over a grid of square cards: the calculator's first, then one for
 * each unit category. The calculator's card switches the page stack itself, while the others pass
 * their category's name to open_converter. The stack must exist and conversion_data must be filled
 * before this runs.
 */
#include "app/md3_calculator_app.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "qt_text/qt_text.h"

void MD3CalculatorApp::init_home_page() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(15, 15, 15, 15);

    auto* title = new QLabel("Tavrin Calculator");
    title->setObjectName("TitleLabel");
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setSpacing(10);

    QStringList tools{"Calculator"};
    for (const tavrin::UnitCategory& category : conversion_data)
        tools << tavrin::from_utf8(category.name);

    for (int i = 0; i < tools.size(); ++i) {
        const QString name = tools[i];
        auto* card = new QPushButton(name);
        card->setObjectName("GridCard");
        card->setFixedSize(90, 90);
        card->setCursor(Qt::PointingHandCursor);
        card->setAccessibleName(name == "Calculator" ? name : name + " converter");
        // The converter's handler captures its own copy of the name, as the loop's is gone by the
        // time of a click.
        if (name == "Calculator")
            connect(card, &QPushButton::clicked, this,
                    [this](bool) { stacked_widget->setCurrentIndex(calculator_page_index); });
        else
            connect(card, &QPushButton::clicked, this,
                    [this, name](bool) { open_converter(name); });
        // Five cards to a row: i = 7 lands in row 1, column 2.
        grid->addWidget(card, i / 5, i % 5);
    }

    layout->addLayout(grid);
    layout->addStretch();
    // This has to be the first page added, so that its index is home_page_index.
    stacked_widget->addWidget(page);
}
