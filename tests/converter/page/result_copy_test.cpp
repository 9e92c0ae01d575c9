// The conversion result is copied as the display is: selected with the mouse, or through the same
// context menu (Copy, Select All), with the whole two-line text on the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/md3_calculator_app.h"
#include "tests/support/page_buttons.h"
#include "tests/support/unit_positions.h"

namespace {

// Each test starts with a finished conversion on the label, nothing selected, and a known marker
// text on the clipboard.
class ResultCopy : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.open_converter("Length");
        window.combo_from->setCurrentIndex(tavrin::unit_position("Length", "mile"));
        window.combo_to->setCurrentIndex(tavrin::unit_position("Length", "km"));
        QTest::keyClicks(window.input_val, "26.2");
        QTest::mouseClick(tavrin::button_labelled(window.input_val->parentWidget(), "Convert"),
                          Qt::LeftButton);
        // 26.2 × 1.60934 = 42.164708. The tests below compare the selection and the clipboard with
        // this same two-line text.
        ASSERT_EQ(window.result_label->text(), "26.2 mile =\n42.164708 km");
        QApplication::processEvents(); // the new result is drawn, as the user sees it
        // With the marker in place, finding the result on the clipboard later proves that the copy
        // took place.
        QApplication::clipboard()->setText("before");
    }

    // Opens the context menu of `widget` as a right-click does; null when none opens.
    static QMenu* open_menu(QWidget* widget) {
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        QMenu* menu = nullptr;
        // The wait keeps processing events until a popup is active, and the lambda stores it in
        // menu as it checks. A popup that is not a QMenu casts to null and does not end the wait.
        const bool opened = QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); });
        return opened ? menu : nullptr;
    }

    // The menu's entries as the user reads them, without the shortcut and the mnemonic mark.
    static QStringList entries(QMenu* menu) {
        // An action text such as "&Copy\tCtrl+C" becomes "Copy": the part before the tab is kept,
        // then the mnemonic mark is removed.
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section('\t', 0, 0).remove('&');
        return texts;
    }

    static void choose(QMenu* menu, const QString& entry) {
        for (QAction* action : menu->actions())
            if (action->text().section('\t', 0, 0).remove('&') == entry) {
                // A fatal assertion returns from this helper only, so the calling test carries on
                // after a disabled entry.
                ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
                action->trigger();
            }
        // Triggering an action from code does not close its menu. Left open, this menu could be
        // the popup that the next open_menu finds.
        menu->close();
    }

    MD3CalculatorApp window;
};

TEST_F(ResultCopy, TheContextMenuIsTheDisplaysAndCopiesTheWholeResult) {
    QMenu* menu = open_menu(window.result_label);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entries(menu), QStringList({"Copy", "Select All"}));
    choose(menu, "Select All");

    // The selection made through the first menu has to survive the opening of this second one for
    // Copy to take the whole text.
    menu = open_menu(window.result_label);
    ASSERT_NE(menu, nullptr);
    choose(menu, "Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "26.2 mile =\n42.164708 km");

    // The display is on another page of the stack, so that page is brought to the front before its
    // menu is requested.
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    QMenu* display_menu = open_menu(window.calc_display);
    ASSERT_NE(display_menu, nullptr);
    EXPECT_EQ(entries(display_menu), QStringList({"Copy", "Select All"}));
    display_menu->close();
}

TEST_F(ResultCopy, ADragAcrossTheLabelSelectsTheResult) {
    QLabel* label = window.result_label;
    // The drag runs from just inside the top left corner to just inside the bottom right one, so
    // it spans both centred lines.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(label, QPoint(label->width() / 2, label->height() / 2));
    QTest::mouseMove(label, QPoint(label->width() - 2, label->height() - 2));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 2, label->height() - 2));
    // The selection gives its line break as a paragraph separator, which is turned into a newline
    // before comparing.
    EXPECT_EQ(label->selectedText().replace(QChar::ParagraphSeparator, '\n'),
              "26.2 mile =\n42.164708 km");

    QMenu* menu = open_menu(label);
    ASSERT_NE(menu, nullptr);
    choose(menu, "Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "26.2 mile =\n42.164708 km");
}

TEST_F(ResultCopy, TheLabelKeepsItsPlaceInTheKeyboardOrderAndItsLook) {
    // The policy is a set of flags; only the Tab part is ruled out here.
    EXPECT_FALSE(window.result_label->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(window.result_label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(window.result_label->wordWrap());
    // A new result replaces a selection whole.
    window.result_label->setSelection(0, 4);
    window.open_converter("Length");
    QApplication::processEvents();
    EXPECT_EQ(window.result_label->text(), "Result");
    EXPECT_FALSE(window.result_label->hasSelectedText());
}

TEST_F(ResultCopy, WhileNothingIsSelectedTheResultLooksAsAPlainLabel) {
    QLabel* label = window.result_label;
    QLabel plain(label->text(), label->parentWidget());
    // The same object name and parent give the plain label the same style sheet rules, so only the
    // selectable text could make a difference.
    plain.setObjectName("ResultLabel");
    plain.setAlignment(Qt::AlignCenter);
    plain.setWordWrap(true);
    plain.setGeometry(label->geometry());
    plain.show();
    QApplication::processEvents();
    EXPECT_TRUE(label->grab().toImage() == plain.grab().toImage());

    label->setSelection(0, 4);
    // This also shows that the picture comparison above is able to notice a change.
    EXPECT_FALSE(label->grab().toImage() == plain.grab().toImage()); // the selection shows
}

} // namespace
