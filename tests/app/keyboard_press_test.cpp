// Return and Enter press the focused button as Space does; other widgets keep their keys.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/md3_calculator_app.h"
#include "tests/support/page_buttons.h"

namespace {

// Each test gets a new window that is exposed and active before it starts, because a widget has
// the keyboard focus only in the active window.
class KeyboardPress : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    // The page must be the current one, as a button on a hidden page cannot take the focus. EXPECT
    // is used because gtest's ASSERT macros need a function returning void; a missing button is
    // recorded as a failure and null is returned.
    QPushButton* focused(int page, const QString& text) {
        QPushButton* button = tavrin::button_labelled(window, page, text);
        EXPECT_NE(button, nullptr) << text.toStdString();
        if (button) {
            button->setFocus();
            EXPECT_TRUE(button->hasFocus());
        }
        return button;
    }

    MD3CalculatorApp window;
};

struct PressKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Enter on the number pad arrives with KeypadModifier set, so that modifier must not stop the
// press, while Control does in a later test.
const PressKey kPressKeys[] = {{Qt::Key_Space, Qt::NoModifier},
                               {Qt::Key_Return, Qt::NoModifier},
                               {Qt::Key_Enter, Qt::KeypadModifier}};

TEST_F(KeyboardPress, ReturnAndEnterPressAKeyACardAndABackButtonAsSpaceDoes) {
    for (const PressKey& press : kPressKeys) {
        SCOPED_TRACE(press.key);
        window.stacked_widget->setCurrentIndex(MD3CalculatorApp::home_page_index);
        QTest::keyClick(focused(MD3CalculatorApp::home_page_index, "Calculator"), press.key,
                        press.modifiers);
        ASSERT_EQ(window.stacked_widget->currentIndex(), MD3CalculatorApp::calculator_page_index);

        // One window serves all three rounds and the display keeps its text when the page is left,
        // so the "7" of the round before has to be cleared.
        window.calc_display->setText("0");
        QPushButton* seven = focused(MD3CalculatorApp::calculator_page_index, "7");
        QTest::keyClick(seven, press.key, press.modifiers);
        EXPECT_EQ(window.calc_display->text(), "7");
        EXPECT_TRUE(seven->hasFocus()); // the focus stays on the key pressed

        QTest::keyClick(focused(MD3CalculatorApp::calculator_page_index, "← Back"), press.key,
                        press.modifiers);
        EXPECT_EQ(window.stacked_widget->currentIndex(), MD3CalculatorApp::home_page_index);
    }
}

TEST_F(KeyboardPress, ReturnHoldsTheKeyDownUntilReleasedAndRepeatsNothing) {
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    QPushButton* seven = focused(MD3CalculatorApp::calculator_page_index, "7");
    QTest::keyPress(seven, Qt::Key_Return);
    EXPECT_TRUE(seven->isDown());
    EXPECT_EQ(window.calc_display->text(), "0"); // clicked as it is released, as with Space
    // The last argument marks the event as an auto-repeat, as sent while a key is held. If it
    // clicked as well, the display would have taken two presses by the final check.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(seven, &repeat);
    QTest::keyRelease(seven, Qt::Key_Return);
    EXPECT_FALSE(seven->isDown());
    EXPECT_EQ(window.calc_display->text(), "7");
}

TEST_F(KeyboardPress, ReturnWithAModifierOrOnAnotherWidgetIsLeftAlone) {
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    QPushButton* seven = focused(MD3CalculatorApp::calculator_page_index, "7");
    QTest::keyClick(seven, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window.calc_display->text(), "0");

    // The converter's value field and unit boxes answer Return as they always do: the field
    // keeps its text, no conversion runs and the box keeps its unit.
    window.open_converter("Length");
    QTest::keyClicks(window.input_val, "12");
    QTest::keyClick(window.input_val, Qt::Key_Return);
    EXPECT_EQ(window.input_val->text(), "12");
    // "Result" is the label's text before any conversion, so finding it unchanged shows that none
    // ran.
    EXPECT_EQ(window.result_label->text(), "Result");
    window.combo_to->setFocus();
    QTest::keyClick(window.combo_to, Qt::Key_Return);
    EXPECT_EQ(window.combo_to->currentIndex(), 0);
    EXPECT_EQ(window.result_label->text(), "Result");

    // The same input now converts through the button, so the unchanged label above was due to
    // where Return was pressed and not to a value that cannot be converted.
    QTest::keyClick(focused(MD3CalculatorApp::converter_page_index, "Convert"), Qt::Key_Return);
    EXPECT_NE(window.result_label->text(), "Result");
}

TEST(KeyboardPressWindows, ReturnPressesOnlyTheButtonsOfItsOwnWindow) {
    MD3CalculatorApp window;
    // A second window is built and destroyed while the first lives on, so the key events below are
    // sent after one window has gone.
    std::make_unique<MD3CalculatorApp>().reset(); // a window's filter goes with it
    QPushButton other("other");
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(&other, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    // Space still clicks, which shows that the button and the counter work and that the zero above
    // means something.
    QTest::keyClick(&other, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

} // namespace
