/*
 * Drives the calculator page of a real MD3CalculatorApp window with mouse clicks and checks its
 * layout, the display text, the caret and the spoken result. Before each test the fixture shows
 * its window, waits until it is exposed and switches the stacked widget to the calculator page.
 * press() finds each key by its label through button(), clicks it and reads calc_display at the
 * end. The display keeps its text between press() calls, so within a test the order of the
 * expectations matters, and a later sequence that needs a fresh start begins with "C".
 */
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/md3_calculator_app.h"
#include "app/spoken_notice.h"

namespace {

// The keypad as the user sees it, row 0 at the top, and the look each key takes.
const QStringList kLabels = {"C", "(", ")", "√",  "÷", //
                             "7", "8", "9", "x²", "×", //
                             "4", "5", "6", "π",  "-", //
                             "1", "2", "3", "%",  "+", //
                             "0", ".", "±", "←",  "="};
// Runs parallel to kLabels: index 8 is "x²" there and "SciBtn" here. A key moved or added in one
// list must be moved or added in the other.
const QStringList kObjectNames = {"CalcBtn", "SciBtn",  "SciBtn",  "SciBtn",  "CalcOpBtn", //
                                  "CalcBtn", "CalcBtn", "CalcBtn", "SciBtn",  "CalcOpBtn", //
                                  "CalcBtn", "CalcBtn", "CalcBtn", "SciBtn",  "CalcOpBtn", //
                                  "CalcBtn", "CalcBtn", "CalcBtn", "CalcBtn", "CalcOpBtn", //
                                  "CalcBtn", "CalcBtn", "SciBtn",  "CalcBtn", "CalcOpBtn"};

class CalculatorPage : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.stacked_widget->setCurrentIndex(1);
    }

    QWidget* page() { return window.stacked_widget->widget(1); }

    // Searches only below the calculator page and compares the whole text, so "←" does not match
    // "← Back". Gives null when no button has the text; with duplicates the test is marked as
    // failed and the last match is returned.
    QPushButton* button(const QString& text) {
        QPushButton* found = nullptr;
        for (QPushButton* candidate : page()->findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                EXPECT_EQ(found, nullptr) << "two buttons labelled " << text.toStdString();
                found = candidate;
            }
        }
        return found;
    }

    // Clicks the keys one after another and returns what the display then shows.
    QString press(const QStringList& keys) {
        for (const QString& key : keys) {
            // An unknown label ends the run with a failure and an empty text; the keys before it
            // have already been clicked.
            QPushButton* key_button = button(key);
            if (key_button == nullptr) {
                ADD_FAILURE() << "no key labelled " << key.toStdString();
                return {};
            }
            QTest::mouseClick(key_button, Qt::LeftButton);
        }
        return window.calc_display->text();
    }

    MD3CalculatorApp window;
};

TEST_F(CalculatorPage, HasABackButtonADisplayAndTheKeypadInThatOrder) {
    auto* layout = qobject_cast<QVBoxLayout*>(page()->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(15, 15, 15, 15));
    ASSERT_EQ(layout->count(), 3);

    auto* back = qobject_cast<QPushButton*>(layout->itemAt(0)->widget());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), "← Back");
    EXPECT_EQ(back->objectName(), "BackBtn");
    EXPECT_EQ(back->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignLeft);

    EXPECT_EQ(layout->itemAt(1)->widget(), window.calc_display);
    EXPECT_EQ(layout->itemAt(1)->alignment(), Qt::Alignment());
    EXPECT_EQ(window.calc_display->parentWidget(), page());
    EXPECT_EQ(window.calc_display->text(), "0");
    EXPECT_EQ(window.calc_display->objectName(), "Display");
    EXPECT_TRUE(window.calc_display->isReadOnly());
    EXPECT_EQ(window.calc_display->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(window.calc_display->minimumHeight(), 100);
    EXPECT_EQ(window.calc_display->maximumHeight(), 100);

    auto* grid = qobject_cast<QGridLayout*>(layout->itemAt(2)->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalSpacing(), 8);
    EXPECT_EQ(grid->verticalSpacing(), 8);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 5);
    ASSERT_EQ(grid->count(), 25);
    for (int i = 0; i < grid->count(); ++i) {
        auto* key = qobject_cast<QPushButton*>(grid->itemAt(i)->widget());
        ASSERT_NE(key, nullptr);
        // The expected place comes from the label, not from the order in which the keys were
        // added: "6" has index 12, so row 12 / 5 = 2 and column 12 % 5 = 2.
        const int cell = kLabels.indexOf(key->text());
        ASSERT_GE(cell, 0) << "unexpected key " << key->text().toStdString();
        int row = 0, column = 0, row_span = 0, column_span = 0;
        grid->getItemPosition(i, &row, &column, &row_span, &column_span);
        SCOPED_TRACE(key->text().toStdString());
        EXPECT_EQ(row, cell / 5);
        EXPECT_EQ(column, cell % 5);
        EXPECT_EQ(row_span, 1);
        EXPECT_EQ(column_span, 1);
        EXPECT_EQ(key->objectName(), kObjectNames[cell]);
        EXPECT_EQ(key->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(key->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(key->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(CalculatorPage, EveryKeySendsItsOwnLabel) {
    // From an ordinary text, every key but the four editing ones is appended as it is labelled.
    for (const QString& label : kLabels) {
        if (label == "C" || label == "←" || label == "±" || label == "=")
            continue;
        window.calc_display->setText("12");
        EXPECT_EQ(press({label}), "12" + label);
    }
}

TEST_F(CalculatorPage, KeysEditAndEvaluateTheDisplay) {
    EXPECT_EQ(press({"1", "÷", "0"}), "1÷0");
    EXPECT_EQ(press({"="}), "Div by Zero");
    // An operator leaves an error text as it is, whereas "←" further down shortens "Error" by one
    // character.
    EXPECT_EQ(press({"+"}), "Div by Zero");
    EXPECT_EQ(press({"C"}), "0");
    // The point makes the numerator an exact rational, hence the long quotient; the integers 1 and
    // 3 would give a floating 0.3333333333333333.
    EXPECT_EQ(press({"1", ".", "0", "÷", "3", "="}), "0.3333333333333333333333333333");
    EXPECT_EQ(press({"C", "2", "+", "="}), "Error");
    EXPECT_EQ(press({"←"}), "Erro");
    EXPECT_EQ(press({"C", "√", "2", "x²", "="}), "2.0000000000000004");
    // One key press added two characters, but "←" removes only the last one.
    EXPECT_EQ(press({"C", "5", "x²", "←"}), "5x");
    // Repeated squaring groups from the left: 2, 4, 16, 256. Powers grouped from the right would
    // give 2^(2^(2^2)) = 65536.
    EXPECT_EQ(press({"C", "2", "x²", "x²", "x²", "="}), "256");
    // The square is taken first: 4^3 = 64, where 2^(2^3) would be 256.
    EXPECT_EQ(press({"C", "2", "x²", "×", "×", "3", "="}), "64");
    EXPECT_EQ(press({"C", "2", "x²", "3", "="}), "Error");
    // The sign key toggles a minus at the very start of the text, not before the last number
    // entered.
    EXPECT_EQ(press({"C", "1", "2", "+", "3", "±"}), "-12+3");
    EXPECT_EQ(press({"±"}), "12+3");
    EXPECT_EQ(press({"C", "2", "π", "="}), "Error");
    EXPECT_EQ(press({"C", "2", "×", "π", "="}), "6.283185307179586");
    EXPECT_EQ(press({"C", "(", "-", "8", ")", "×", "×", "0", ".", "5", "="}),
              "(1.7319121124709868e-16+2.8284271247461903j)");
}

TEST_F(CalculatorPage, ALongResultIsShownWholeAndKeysGoOnWorkingOnIt) {
    // 40,002 characters, beyond a line edit's default limit of 32,767.
    const QString digits = "0." + QString(39999, '0') + "7";
    // The quotient is exact, so the result is 7 × 10^-40000: 40,000 decimals, of which 39,999 are
    // zeros.
    EXPECT_EQ(press({"1", ".", "0", "÷", "(", "1", "0", "×", "×", "4", "0", "0", "0", "0", ")", "×",
                     "7", "="}),
              digits);
    EXPECT_EQ(press({"5"}), digits + "5");
    EXPECT_EQ(press({"←", "←"}), digits.chopped(1));
    // A result too long to show is an error, never a part of its digits.
    EXPECT_EQ(press({"C", "1", ".", "0", "÷", "(", "1", "0", "×", "×", "1", "0", "0", "0", "0", "0",
                     ")", "="}),
              "Error");
}

// A run of keys, as a script presses them, leaves the display as clicking them one by one does:
// the same text, the caret where the last key that changed the text leaves it, and the same result
// spoken after each "=".
TEST_F(CalculatorPage, ARunOfKeysEndsAsTheSameKeysClickedOneByOne) {
    struct Run {
        QString start;
        QStringList keys;
    };
    const QString lone_surrogate = QString(QChar(0xD800)) + "5";
    const QList<Run> runs = {
        {"0", {"1", "+", "2", "="}},      // a result: shown from its start
        {"0", {"1", "÷", "3", "=", "5"}}, // a key after it: shown from the end
        {"0", {"7", "="}},                // "=" leaves 7 as it is: the end stays in sight
        {"12", {"=", "="}},               // the second "=" changes nothing
        {"Error", {"+", "×"}},            // nothing changes the text
        {"0", {"1", "÷", "0", "=", "C"}}, // "Div by Zero", then cleared
        {lone_surrogate, {}},             // shown as it came, though UTF-8 cannot hold it
        {lone_surrogate, {"←"}},
        {QString(5000, '9'), {"←", "+", "1", "="}},
    };
    // The reference window never opens a key run. SetUp() prepares only the fixture's window, so
    // this one has to be shown and switched to the calculator page here.
    MD3CalculatorApp one_by_one;
    one_by_one.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&one_by_one));
    one_by_one.stacked_widget->setCurrentIndex(1);
    for (const Run& run : runs) {
        SCOPED_TRACE(run.keys.join(' ').toStdString());
        // Both notices start each run with the same text, so a result spoken in an earlier run
        // cannot pass for one spoken in this run.
        spoken_notice(&window).announce("-");
        spoken_notice(&one_by_one).announce("-");
        window.open_key_run(run.start);
        press(run.keys);
        window.close_key_run();

        one_by_one.calc_display->setText(run.start);
        // button() looks in the fixture's window only, so the keys of the second window are
        // searched for here.
        for (const QString& key : run.keys)
            for (QPushButton* candidate :
                 one_by_one.stacked_widget->widget(1)->findChildren<QPushButton*>())
                if (candidate->text() == key)
                    QTest::mouseClick(candidate, Qt::LeftButton);
        EXPECT_EQ(window.calc_display->text(), one_by_one.calc_display->text());
        EXPECT_EQ(window.calc_display->cursorPosition(), one_by_one.calc_display->cursorPosition());
        EXPECT_EQ(spoken_notice(&window).text(), spoken_notice(&one_by_one).text());
    }
}

TEST_F(CalculatorPage, EvaluateExpressionGivesTheResultTextOrThrows) {
    EXPECT_EQ(window.evaluate_expression("1÷4"), "0.25");
    // The product of two rationals is exact and is shown rounded to 28 significant digits.
    EXPECT_EQ(window.evaluate_expression("π×π"), "9.869604401089357120529513783");
    // The caller gets an exception here; on the page, the "=" key shows such failures as "Div by
    // Zero" or "Error".
    EXPECT_ANY_THROW(window.evaluate_expression("1÷0"));
    EXPECT_ANY_THROW(window.evaluate_expression("2π"));
}

TEST_F(CalculatorPage, BackShowsTheHomePageAndTheDisplayKeepsItsText) {
    press({"4", "2", "+"});
    QTest::mouseClick(button("← Back"), Qt::LeftButton);
    EXPECT_EQ(window.stacked_widget->currentIndex(), 0);
    EXPECT_EQ(window.calc_display->text(), "42+");
    window.stacked_widget->setCurrentIndex(1);
    // Going on from the kept "42+" gives 42+1 = 43; a cleared display would give 1.
    EXPECT_EQ(press({"1", "="}), "43");
}

} // namespace
