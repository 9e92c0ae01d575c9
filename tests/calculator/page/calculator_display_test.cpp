#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/md3_calculator_app.h"
#include "calculator/engine/keypad.h"
#include "calculator/page/calculator_display.h"
#include "calculator/page/display_tooltip.h"
#include "tests/support/page_buttons.h"

namespace {

const QString two_to_the_100 = "1267650600228229401496703205376";

class Display : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
        display = qobject_cast<CalculatorDisplay*>(window.calc_display);
        ASSERT_NE(display, nullptr);
    }

    QWidget* page() {
        return window.stacked_widget->widget(MD3CalculatorApp::calculator_page_index);
    }

    void press(const QStringList& keys) {
        for (const QString& key : keys)
            QTest::mouseClick(tavrin::button_labelled(page(), key), Qt::LeftButton);
    }

    QImage image_of_display() { return display->grab().toImage(); }

    // The same text drawn alone by a plain line edit of the display's look, size and place,
    // showing the same part of it (its start or its end).
    QImage image_of_plain_line_edit(const QString& text, bool start) {
        QLineEdit plain(text, page());
        plain.setObjectName("Display");
        plain.setReadOnly(true);
        plain.setMaxLength(display->maxLength());
        plain.setAlignment(display->alignment());
        plain.setGeometry(display->geometry());
        if (start)
            plain.setCursorPosition(0);
        plain.show();
        return plain.grab().toImage();
    }

    // The columns [from, to) of the display (in its own coordinates) as pixels of its image,
    // which has more of them at a device pixel ratio above 1.
    static std::pair<int, int> pixel_columns(const QImage& image, int from, int to) {
        const qreal ratio = image.devicePixelRatio();
        return {qRound(from * ratio), std::min(image.width(), qRound(to * ratio))};
    }

    // The columns [from, to) of two images of the same size are equal.
    static bool same_columns(const QImage& a, const QImage& b, int from, int to) {
        const auto [first, end] = pixel_columns(a, from, to);
        for (int y = 0; y < a.height(); ++y)
            for (int x = first; x < end; ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    }

    // How many pixels of the columns [from, to) have the display's text colour.
    int text_pixels(const QImage& image, int from, int to) {
        const QRgb ink = display->palette().color(QPalette::Text).rgb();
        const auto [first, end] = pixel_columns(image, from, to);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = first; x < end; ++x)
                count += image.pixel(x, y) == ink ? 1 : 0;
        return count;
    }

    void wheel(int delta) {
        const QPointF at = display->rect().center();
        QWheelEvent event(at, display->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(display, &event);
    }

    MD3CalculatorApp window;
    CalculatorDisplay* display = nullptr;
};

// The widest mark: an ellipsis, the fade into it and the paddings, with room to spare.
constexpr int mark_room = 80;

TEST_F(Display, ALongResultShowsItsLeadingDigitsAndAMarkAtTheEnd) {
    press({"C", "2", "×", "×", "1", "0", "0", "="});
    ASSERT_EQ(display->text(), two_to_the_100);
    const QImage shown = image_of_display();
    EXPECT_FALSE(display->text_fits());
    EXPECT_FALSE(display->hides_left());
    EXPECT_TRUE(display->hides_right());
    const QImage alone = image_of_plain_line_edit(two_to_the_100, true);
    ASSERT_EQ(shown.size(), alone.size());
    const int mark_from = display->text_rect().right() + 1 - mark_room;
    // Its leading digits as the text alone draws them; the mark in the display's ink where the
    // text alone goes on.
    EXPECT_TRUE(same_columns(shown, alone, 0, mark_from));
    EXPECT_FALSE(same_columns(shown, alone, mark_from, display->width()));
    EXPECT_GT(text_pixels(shown, mark_from, display->width()), 20);
    EXPECT_GT(text_pixels(alone, 0, mark_from), 1000) << "the leading digits are drawn";

    // The text itself stays whole.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(display);
    EXPECT_EQ(accessible->text(QAccessible::Value), two_to_the_100);
}

TEST_F(Display, WhileKeysAreAppendedTheEndIsShownWithTheMarkAtTheStart) {
    press({"C"});
    const QString typed = "1234567890123456789012345678901234567890";
    press(typed.split("", Qt::SkipEmptyParts));
    ASSERT_EQ(display->text(), typed);
    const QImage shown = image_of_display();
    EXPECT_TRUE(display->hides_left());
    EXPECT_FALSE(display->hides_right());
    const QImage alone = image_of_plain_line_edit(typed, false);
    const int mark_to = display->text_rect().left() + mark_room;
    EXPECT_TRUE(same_columns(shown, alone, mark_to, display->width()));
    EXPECT_FALSE(same_columns(shown, alone, 0, mark_to));
    EXPECT_GT(text_pixels(shown, 0, mark_to), 20);
}

TEST_F(Display, ATextThatFitsLooksExactlyAsAPlainLineEditDrawsIt) {
    for (const QStringList& keys :
         {QStringList{"C"}, QStringList{"C", "2", "×", "×", "3", "0", "="},
          QStringList{"C", "1", "÷", "0", "="}}) {
        press(keys);
        SCOPED_TRACE(display->text().toStdString());
        EXPECT_TRUE(display->text_fits());
        EXPECT_FALSE(display->hides_left() || display->hides_right());
        EXPECT_EQ(image_of_display(), image_of_plain_line_edit(display->text(), false));
    }
}

// The display lays its text out without shaping (far quicker on a long text), which the style
// sheet leaves in place; every character the calculator shows draws exactly as shaped text does.
TEST_F(Display, ItsTextsDrawExactlyAsShapedTextDraws) {
    EXPECT_TRUE(display->font().styleStrategy() & QFont::PreferNoShaping);
    QStringList texts = {"0123456789", ".×÷+-()√π²%±", "Error",     "Div by Zero", "-inf",
                         "nan",        "(1e-16+2.5j)", "-1.5e-300", "√(π)×x²÷(-7)"};
    for (const auto& row : tavrin::keypad_labels) {
        texts << QString();
        for (std::string_view label : row)
            texts.back() += QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        display->setText(text);
        EXPECT_TRUE(display->text_fits());
        if (display->text_fits()) {
            EXPECT_EQ(image_of_display(), image_of_plain_line_edit(text, false));
        }
    }
}

TEST_F(Display, TheWheelAndDraggingScrollALongText) {
    const QString text = "0." + QString(300, '0') + "7";
    display->setText(text);
    display->setCursorPosition(0);
    display->repaint();
    ASSERT_FALSE(display->hides_left());

    // Towards the end, a step at a time, until it is reached.
    wheel(-QWheelEvent::DefaultDeltasPerStep);
    display->repaint();
    EXPECT_TRUE(display->hides_left());
    EXPECT_TRUE(display->hides_right());
    for (int i = 0; i < 200 && display->hides_right(); ++i) {
        wheel(-QWheelEvent::DefaultDeltasPerStep);
        display->repaint();
    }
    EXPECT_FALSE(display->hides_right());
    // Back to the start.
    for (int i = 0; i < 200 && display->hides_left(); ++i) {
        wheel(QWheelEvent::DefaultDeltasPerStep);
        display->repaint();
    }
    EXPECT_FALSE(display->hides_left());
    EXPECT_EQ(display->text(), text);

    // Dragging past the right edge brings the text in from there.
    const QPoint middle = display->rect().center();
    const QPoint beyond(display->width() + 200, middle.y());
    QMouseEvent press_event(QEvent::MouseButtonPress, middle, display->mapToGlobal(middle),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(display, &press_event);
    QMouseEvent move_event(QEvent::MouseMove, beyond, display->mapToGlobal(beyond), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(display, &move_event);
    QMouseEvent release_event(QEvent::MouseButtonRelease, beyond, display->mapToGlobal(beyond),
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(display, &release_event);
    display->repaint();
    EXPECT_TRUE(display->hides_left());
    EXPECT_EQ(display->text(), text);
}

TEST_F(Display, TheWheelOnATextThatFitsGoesToThePage) {
    display->setText("42");
    const QPointF at = display->rect().center();
    QWheelEvent event(at, display->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(display, &event);
    EXPECT_FALSE(event.isAccepted());
}

TEST_F(Display, TheTooltipHoldsTheWholeTextOnlyWhenItDoesNotFit) {
    const auto ask_for_tooltip = [this] {
        const QPoint at = display->rect().center();
        QHelpEvent event(QEvent::ToolTip, at, display->mapToGlobal(at));
        QApplication::sendEvent(display, &event);
    };
    press({"C", "2", "×", "×", "1", "0", "0", "="});
    ask_for_tooltip();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), display_tooltip(two_to_the_100));

    QToolTip::hideText();
    press({"C", "4", "2"});
    ask_for_tooltip();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(DisplayTooltip, WrapsTheTextOrSaysHowLongItIs) {
    const QString prefix = "<p style=\"white-space:pre\">";
    const QString line(tooltip_line_length, '7');
    EXPECT_EQ(display_tooltip("123"), prefix + "123</p>");
    EXPECT_EQ(display_tooltip(line + line + "12"), prefix + line + "<br>" + line + "<br>12</p>");
    EXPECT_EQ(display_tooltip(line), prefix + line + "</p>");
    // Never taken for markup.
    EXPECT_EQ(display_tooltip("<b>1&2</b>"), prefix + "&lt;b&gt;1&amp;2&lt;/b&gt;</p>");
    // A character outside the Basic Multilingual Plane is one character, never split.
    const QString wide = QString::fromUcs4(U"\U0010FFFD");
    const QString wide_line = QString(tooltip_line_length - 1, '1') + wide;
    EXPECT_EQ(display_tooltip(wide_line + "2"), prefix + wide_line + "<br>2</p>");
    // At the limit, the text; beyond it, its length in characters.
    QString longest;
    for (int i = 0; i < tooltip_length_limit; ++i)
        longest += wide;
    EXPECT_TRUE(display_tooltip(longest).startsWith(prefix + wide));
    EXPECT_EQ(display_tooltip(longest + "1"),
              QString::number(tooltip_length_limit + 1) + " characters, too many to show here");
}

TEST_F(Display, CopyTakesTheWholeText) {
    press({"C", "1", ".", "0", "÷", "(", "1", "0", "×", "×", "4", "0", "0", "0", "0", ")", "×", "7",
           "="});
    const QString digits = "0." + QString(39999, '0') + "7";
    ASSERT_EQ(display->text(), digits);
    display->selectAll();
    display->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), digits);
}

TEST_F(Display, OutsideProgramsCanReadButNotWriteIt) {
    press({"C", "2", "×", "×", "1", "0", "0", "="});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(display);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Display");
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().editable);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);

    accessible->setText(QAccessible::Value, "1e3+0x1f+2j");
    accessible->setText(QAccessible::Name, "Something else");
    EXPECT_EQ(display->text(), two_to_the_100);
    EXPECT_EQ(display->accessibleName(), "Display");

    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), two_to_the_100.size());
    EXPECT_EQ(text->text(0, text->characterCount()), two_to_the_100);
    EXPECT_EQ(text->cursorPosition(), 0);
    text->setCursorPosition(5);
    EXPECT_EQ(display->cursorPosition(), 5);
    text->setSelection(0, 2, 6);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(display->text(), two_to_the_100);
    // A character in sight is where the display draws it; one out of sight has no place.
    display->setCursorPosition(0);
    display->repaint();
    const QRect first = text->characterRect(0);
    EXPECT_TRUE(QRect(display->mapToGlobal(QPoint(0, 0)), display->size()).contains(first));
    EXPECT_TRUE(text->characterRect(two_to_the_100.size() - 1).isEmpty());

    // The converter's value field stays editable.
    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(window.input_val);
    ASSERT_NE(value->editableTextInterface(), nullptr);
    value->editableTextInterface()->replaceText(0, 0, "12");
    EXPECT_EQ(window.input_val->text(), "12");
}

// Texts no key makes, of any length and of characters the display's font lacks: shown, marked,
// scrolled and described without trouble.
TEST_F(Display, AnyTextIsDrawnMarkedAndScrolled) {
    const QString outside_the_font = QString::fromUcs4(U"\U0010FFFD\u0378\uFFFF");
    const QString texts[] = {
        QString(600000, '7'), outside_the_font.repeated(20000),
        QString(200000, QChar(0x200B)), // zero-width spaces: a long text that fits
        QString::fromUcs4(U"\u0661\u0662\u0663").repeated(20000), // Arabic-Indic digits
    };
    for (const QString& text : texts) {
        display->setText(text);
        display->repaint();
        SCOPED_TRACE(text.size());
        EXPECT_EQ(display->text().size(), text.size());
        EXPECT_TRUE(display->hides_left() || display->hides_right() || display->text_fits());
        wheel(QWheelEvent::DefaultDeltasPerStep * 3);
        display->repaint();
        EXPECT_FALSE(display_tooltip(text).isEmpty());
        QAccessibleTextInterface* accessible =
            QAccessible::queryAccessibleInterface(display)->textInterface();
        EXPECT_EQ(accessible->characterCount(), text.size());
        accessible->characterRect(static_cast<int>(text.size()) / 2);
    }
    display->setText(QString(600000, '7'));
    display->repaint();
    EXPECT_TRUE(display->hides_left());
    EXPECT_FALSE(display->hides_right());
}

TEST_F(Display, ATextWrittenRightToLeftIsMarkedAndScrolledByItsOwnDirection) {
    // Its start is at the right: from there, text is hidden at the left only.
    display->setText(QString::fromUcs4(U"\u05D0\u05D1\u05D2").repeated(40));
    display->setCursorPosition(0);
    display->repaint();
    EXPECT_FALSE(display->hides_right());
    EXPECT_TRUE(display->hides_left());
    for (int i = 0; i < 200 && display->hides_left(); ++i) {
        wheel(QWheelEvent::DefaultDeltasPerStep);
        display->repaint();
    }
    EXPECT_FALSE(display->hides_left());
    EXPECT_TRUE(display->hides_right());
}

} // namespace
