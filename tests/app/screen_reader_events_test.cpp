// What the window tells a screen reader: a notification with the result after "=" and after
// "Convert", the focus left where it is, and pages named by their titles.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/md3_calculator_app.h"
#include "app/spoken_notice.h"
#include "tests/support/page_buttons.h"

namespace {

class ScreenReaderEvents : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    QPushButton* button(int page, const QString& text) {
        QPushButton* found = tavrin::button_labelled(window, page, text);
        if (!found)
            ADD_FAILURE() << "no button " << text.toStdString();
        return found;
    }

    void press(const QStringList& keys) {
        for (const QString& key : keys)
            QTest::mouseClick(button(MD3CalculatorApp::calculator_page_index, key), Qt::LeftButton);
    }

    QAccessibleInterface* accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

    // What the screen reader is told to speak: the window's notice, as its clients see it.
    QString notice() {
        QAccessibleInterface* notice = accessible(&spoken_notice(&window));
        EXPECT_EQ(notice->role(), QAccessible::Notification);
        EXPECT_EQ(notice->parent()->object(), &window);
        return notice->text(QAccessible::Name);
    }

    MD3CalculatorApp window;
};

// (The offscreen platform has no accessibility bridge, so the events themselves are not sent
// here; the Orca test hears them.)
TEST_F(ScreenReaderEvents, EqualsAnnouncesTheResultWhileTheFocusStaysOnTheKey) {
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    QPushButton* equals = button(MD3CalculatorApp::calculator_page_index, "=");
    equals->setFocus();
    press({"1", "÷", "3"});
    EXPECT_EQ(notice(), ""); // the keys before "=" are not results
    press({"="});
    EXPECT_EQ(notice(), "0.3333333333333333");
    EXPECT_TRUE(equals->hasFocus());

    press({"C", "1", "÷", "0"});
    EXPECT_EQ(notice(), "0.3333333333333333");
    press({"="});
    EXPECT_EQ(notice(), "Div by Zero"); // a failure is a result too
}

TEST_F(ScreenReaderEvents, ConvertAnnouncesTheResultLabelsText) {
    window.open_converter("Length");
    window.input_val->setText("abc");
    QTest::mouseClick(button(MD3CalculatorApp::converter_page_index, "Convert"), Qt::LeftButton);
    EXPECT_EQ(notice(), "Invalid Input");
    window.input_val->setText("1000");
    window.combo_to->setCurrentIndex(1);
    QTest::mouseClick(button(MD3CalculatorApp::converter_page_index, "Convert"), Qt::LeftButton);
    EXPECT_EQ(notice(), "1000.0 nm =\n1 µm");
    EXPECT_EQ(notice(), window.result_label->text());
}

TEST_F(ScreenReaderEvents, TheNoticeIsNoWidgetAndNoChildInTheAccessibleTree) {
    const int widgets = window.findChildren<QWidget*>().size();
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    press({"2", "="});
    ASSERT_EQ(notice(), "2");
    EXPECT_EQ(window.findChildren<QWidget*>().size(), widgets); // nothing is drawn
    QAccessibleInterface* frame = accessible(&window);
    for (int i = 0; i < frame->childCount(); ++i)
        EXPECT_NE(frame->child(i)->role(), QAccessible::Notification);
    EXPECT_EQ(accessible(&spoken_notice(&window))->childCount(), 0);
}

TEST_F(ScreenReaderEvents, PagesAreNamedPanelsInAStackThatIsNotSpoken) {
    EXPECT_EQ(accessible(window.stacked_widget)->role(), QAccessible::Client);
    QAccessibleInterface* calculator =
        accessible(window.stacked_widget->widget(MD3CalculatorApp::calculator_page_index));
    EXPECT_EQ(calculator->role(), QAccessible::Grouping);
    EXPECT_EQ(calculator->text(QAccessible::Name), "Calculator");

    QAccessibleInterface* converter =
        accessible(window.stacked_widget->widget(MD3CalculatorApp::converter_page_index));
    EXPECT_EQ(converter->role(), QAccessible::Grouping);
    for (const QString category : {"Length", "Temperature"}) {
        window.open_converter(category);
        EXPECT_EQ(converter->text(QAccessible::Name), category + " Converter");
        EXPECT_EQ(converter->text(QAccessible::Name), window.conv_title->text());
    }
    // The pages keep their children: the stack's interface lists all three.
    EXPECT_EQ(accessible(window.stacked_widget)->childCount(), 3);
}

} // namespace
