#include <QApplication>
#include <QStackedWidget>

#include <gtest/gtest.h>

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
    ASSERT_EQ(first.conversion_data.size(), 24u);
    first.conversion_data[0].units[0] = "changed";
    first.conversion_data[0].rates[0] = 42.0;
    first.conversion_data.pop_back();
    EXPECT_EQ(second.conversion_data.size(), 24u);
    EXPECT_EQ(second.conversion_data[0].units[0], "nm");
    EXPECT_EQ(tavrin::unit_catalogue()[0].units[0], "nm");
    EXPECT_EQ(tavrin::unit_catalogue()[0].rates[0], 1e-09);
    EXPECT_EQ(tavrin::unit_catalogue().size(), 24u);
}
