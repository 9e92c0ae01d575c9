/*
 * Drives the home page and the ways out of it and back: its layout, the fixed size of its cards,
 * and the moves between pages 0 (home), 1 (calculator) and 2 (converter). Cards and back buttons
 * are found by their visible text and clicked as a user would, and the result is read from the
 * stacked widget's index and the window's public widgets. The expected card names and their order
 * come from one list, kGrid.
 */
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/md3_calculator_app.h"
#include "tests/support/page_buttons.h"

namespace {

QWidget* home(MD3CalculatorApp& window) {
    return window.stacked_widget->widget(0);
}

QPushButton* card(MD3CalculatorApp& window, const QString& name) {
    return tavrin::button_labelled(home(window), name);
}

QPushButton* back_button(MD3CalculatorApp& window, int page) {
    return tavrin::button_labelled(window, page, "← Back");
}

// Row by row, five names to a row: the card at row r and column c is kGrid[r * 5 + c], so row 1,
// column 2 is entry 7, "Data".
const QStringList kGrid = {"Calculator", "Length",  "Weight",      "Area",        "Volume",    //
                           "Time",       "Speed",   "Data",        "Temperature", "Energy",    //
                           "Pressure",   "Angle",   "Force",       "Power",       "Frequency", //
                           "Charge",     "Voltage", "Capacitance", "Resistance",  "Activity",  //
                           "RadDose",    "Fuel",    "Flow",        "Density",     "Luminance"};

} // namespace

TEST(HomePage, ShowsTheTitleAndTwentyFiveCardsInFiveFullRows) {
    MD3CalculatorApp window;
    auto* layout = qobject_cast<QVBoxLayout*>(home(window)->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(15, 15, 15, 15));
    ASSERT_EQ(layout->count(), 3); // title, grid, stretch
    auto* title = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Tavrin Calculator");
    EXPECT_EQ(title->objectName(), "TitleLabel");
    auto* grid = qobject_cast<QGridLayout*>(layout->itemAt(1)->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalSpacing(), 10);
    EXPECT_EQ(grid->verticalSpacing(), 10);
    EXPECT_NE(layout->itemAt(2)->spacerItem(), nullptr);

    ASSERT_EQ(grid->count(), 25);
    for (int i = 0; i < 25; ++i) {
        auto* button = qobject_cast<QPushButton*>(grid->itemAt(i)->widget());
        ASSERT_NE(button, nullptr);
        int row, column, row_span, column_span;
        grid->getItemPosition(i, &row, &column, &row_span, &column_span);
        // The names are all different, so this check and the next together require card i to sit
        // at row i / 5, column i % 5: the cards were added in reading order.
        EXPECT_EQ(button->text(), kGrid[row * 5 + column]);
        EXPECT_EQ(button->text(), kGrid[i]);
        EXPECT_EQ(button->objectName(), "GridCard");
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(button->minimumSize(), QSize(90, 90));
        EXPECT_EQ(button->maximumSize(), QSize(90, 90));
    }
}

TEST(HomePage, CardsStayNinetyByNinetyWhenTheWindowIsResized) {
    MD3CalculatorApp window;
    window.show();
    // One size above the need, one below it, and the starting size. Five cards of 90 with four
    // gaps of 10 and two margins of 15 take 520 across, so at 300 a card free to shrink would do
    // so.
    for (QSize size : {QSize(900, 1000), QSize(300, 300), QSize(520, 850)}) {
        window.resize(size);
        // Lets pending resize and layout events run before the sizes are read.
        QCoreApplication::processEvents();
        for (const QString& name : kGrid)
            EXPECT_EQ(card(window, name)->size(), QSize(90, 90)) << name.toStdString();
    }
}

TEST(HomePage, TheCalculatorCardShowsTheCalculatorAndBackReturns) {
    MD3CalculatorApp window;
    card(window, "Calculator")->click();
    EXPECT_EQ(window.stacked_widget->currentIndex(), 1);
    back_button(window, 1)->click();
    EXPECT_EQ(window.stacked_widget->currentIndex(), 0);
}

TEST(HomePage, EachCategoryCardOpensItsOwnCategory) {
    MD3CalculatorApp window;
    // One window serves all three names, so each card must also replace the category left by the
    // one before.
    for (const QString& name : {QString("Luminance"), QString("Length"), QString("RadDose")}) {
        card(window, name)->click();
        EXPECT_EQ(window.stacked_widget->currentIndex(), 2);
        EXPECT_EQ(window.current_unit_type, name);
        EXPECT_EQ(window.conv_title->text(), name + " Converter");
        back_button(window, 2)->click();
        EXPECT_EQ(window.stacked_widget->currentIndex(), 0);
    }
}

TEST(HomePage, GoingHomeAndBackClearsNothing) {
    MD3CalculatorApp window;
    window.calc_display->setText("12+3");
    // The category is opened before the texts are set, and the loop returns to the converter by
    // index, not by its card. No category is opened between setting the texts and checking them.
    card(window, "Length")->click();
    window.input_val->setText("5");
    window.result_label->setText("kept");
    for (int i = 0; i < 20; ++i) {
        back_button(window, 2)->click();
        card(window, "Calculator")->click();
        EXPECT_EQ(window.calc_display->text(), "12+3");
        back_button(window, 1)->click();
        window.stacked_widget->setCurrentIndex(2); // only to look at the page as it was left
        EXPECT_EQ(window.input_val->text(), "5");
        EXPECT_EQ(window.result_label->text(), "kept");
    }
    back_button(window, 2)->click();
    for (const QString& name : kGrid)
        EXPECT_NE(card(window, name), nullptr);
}
