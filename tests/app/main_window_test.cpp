#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <variant>

#include "app/md3_calculator_app.h"
#include "style/md3_style.h"

TEST(MainWindow, IsBuiltAsTheStartUpSaysBeforeItIsShown) {
    MD3CalculatorApp window;
    EXPECT_EQ(window.windowTitle(), "Tavrin Calculator");
    EXPECT_EQ(window.size(), QSize(520, 850));
    EXPECT_EQ(window.parent(), nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.centralWidget(), window.stacked_widget);
    ASSERT_EQ(window.stacked_widget->count(), 3);
    EXPECT_EQ(window.stacked_widget->currentIndex(), 0);
    // The window can be resized freely.
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(MainWindow, CarriesTheStyleSheetItselfNotTheApplication) {
    MD3CalculatorApp window;
    EXPECT_EQ(window.styleSheet(), QString(tavrin::MD3_STYLE));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST(MainWindow, EachWindowHasItsOwnCopyOfTheCatalogue) {
    MD3CalculatorApp first;
    MD3CalculatorApp second;
    const std::size_t categories = tavrin::unit_catalogue().size();
    ASSERT_EQ(first.conversion_data.size(), categories);
    first.conversion_data[0].units[0] = {"changed", 42.0};
    first.conversion_data.pop_back();
    EXPECT_EQ(second.conversion_data.size(), categories);
    EXPECT_EQ(second.conversion_data[0].units[0].name, "nm");
    EXPECT_EQ(tavrin::unit_catalogue()[0].units[0].name, "nm");
    EXPECT_EQ(std::get<double>(tavrin::unit_catalogue()[0].units[0].measure), 1e-09);
    EXPECT_EQ(tavrin::unit_catalogue().size(), categories);
}

// What the user sees first is the home page: the widgets of the two pages behind it are not yet
// styled or polished, and the unit boxes have not built their popup lists.
TEST(MainWindow, ThePagesBehindTheHomePageWaitToBeStyledUntilOpened) {
    MD3CalculatorApp window;
    window.show();
    QApplication::processEvents();
    for (int page = 1; page < 3; ++page)
        for (QWidget* widget : window.stacked_widget->widget(page)->findChildren<QWidget*>())
            EXPECT_FALSE(widget->testAttribute(Qt::WA_WState_Polished))
                << page << " " << widget->metaObject()->className();
    EXPECT_TRUE(window.combo_from->findChildren<QAbstractItemView*>().isEmpty());
    EXPECT_TRUE(window.combo_to->findChildren<QAbstractItemView*>().isEmpty());
}

// The pages behind the home page are measured and polished only when they are first shown: they
// must then look as the style sheet says, and each shown page counts towards the window's
// minimum size as in a plain page stack.
TEST(MainWindow, APageOpenedLaterIsStyledAndSizedAsTheOthers) {
    MD3CalculatorApp window;
    window.show();
    QApplication::processEvents();
    const QSize home_minimum = window.minimumSize();
    EXPECT_EQ(home_minimum, window.stacked_widget->widget(0)->minimumSizeHint());

    window.stacked_widget->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(window.calc_display->font().pixelSize(), 32);
    EXPECT_EQ(window.calc_display->height(), 100);
    for (QPushButton* key : window.stacked_widget->widget(1)->findChildren<QPushButton*>()) {
        const int expected = key->objectName() == "SciBtn" ? 14 : 16;
        EXPECT_EQ(key->font().pixelSize(), expected) << key->text().toStdString();
        if (key->objectName() != "BackBtn") { // the keys share the page's width
            EXPECT_GT(key->width(), 80) << key->text().toStdString();
        }
    }

    window.open_converter("Length");
    QApplication::processEvents();
    EXPECT_EQ(window.result_label->font().pixelSize(), 26);
    EXPECT_EQ(window.input_val->font().pixelSize(), 16);
    QSize all_minimum(0, 0);
    for (int page = 0; page < 3; ++page)
        all_minimum =
            all_minimum.expandedTo(window.stacked_widget->widget(page)->minimumSizeHint());
    EXPECT_EQ(window.minimumSize(), all_minimum);
}
