/*
 * Drives the converter page of the real application window with simulated clicks, key presses and
 * pastes, then checks what the page shows. The fixture shows a new window for each test and finds
 * the page's two buttons by their captions; a typical test then opens a category, picks units,
 * enters a value and clicks "Convert". Opening the category has to come first, because it refills
 * both unit boxes and clears the value and the result. Unit lists and positions are looked up in
 * the catalogue at run time, while converted numbers are written out as literal text.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

#include "app/md3_calculator_app.h"
#include "converter/engine/conversion_text.h"
#include "converter/engine/unit_catalogue.h"
#include "qt_text/qt_text.h"
#include "tests/support/page_buttons.h"
#include "tests/support/unit_positions.h"

namespace {

// The unit names of a category as the code's own catalogue lists them.
QStringList units_of(const std::string& category) {
    // The result of find_category is dereferenced without a check, so the category has to be one
    // that the catalogue holds.
    QStringList names;
    for (const tavrin::Unit& unit :
         tavrin::find_category(tavrin::unit_catalogue(), category)->units)
        names << tavrin::from_utf8(unit.name);
    return names;
}

// The texts come out in the box's own order, so a comparison with units_of covers order and
// duplicates as well as names.
QStringList items(const QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

// The window, shown on the offscreen platform, with the converter page's own buttons.
class ConverterPage : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The page is reached through the value field's parent. This must come before the two
        // lookups below, which search for the buttons inside it.
        page = window.input_val->parentWidget();
        convert = tavrin::button_labelled(page, "Convert");
        back = tavrin::button_labelled(page, "← Back");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // buttons without checking them for null.
        ASSERT_NE(convert, nullptr);
        ASSERT_NE(back, nullptr);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Opens a category, picks both units at their catalogue positions, types a value and clicks
    // "Convert".
    QString convert_typed(const char* category, const char* from, const char* to,
                          const QString& typed) {
        // Opening comes first because it refills the boxes and resets them to position 0, which
        // would undo an earlier choice. It also empties the field, and the key clicks below rely
        // on that: they add to whatever text is there.
        window.open_converter(category);
        window.combo_from->setCurrentIndex(tavrin::unit_position(category, from));
        window.combo_to->setCurrentIndex(tavrin::unit_position(category, to));
        QTest::keyClicks(window.input_val, typed);
        click(convert);
        return window.result_label->text();
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's page state. The
    // pointers below refer to widgets that belong to this window and must not outlive it.
    MD3CalculatorApp window;
    QWidget* page = nullptr;
    QPushButton* convert = nullptr;
    QPushButton* back = nullptr;
};

} // namespace

TEST_F(ConverterPage, HoldsItsTenItemsInOrder) {
    // The expected position of the page in the stack is written as a number here, so moving the
    // page within the stack fails this test.
    EXPECT_EQ(window.stacked_widget->indexOf(page), 2);
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(20, 20, 20, 20));
    ASSERT_EQ(layout->count(), 10);

    EXPECT_EQ(layout->itemAt(0)->widget(), back);
    // An aligned layout item keeps its preferred width, so the back button sits at the left
    // instead of stretching across the page.
    EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignLeft);
    EXPECT_EQ(back->objectName(), "BackBtn");
    EXPECT_EQ(back->cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(layout->itemAt(1)->widget(), window.conv_title);
    EXPECT_EQ(window.conv_title->objectName(), "TitleLabel");
    EXPECT_EQ(window.conv_title->text(), "Converter");

    auto* from_label = qobject_cast<QLabel*>(layout->itemAt(2)->widget());
    ASSERT_NE(from_label, nullptr);
    EXPECT_EQ(from_label->text(), "From:");
    EXPECT_EQ(from_label->objectName(), "");

    EXPECT_EQ(layout->itemAt(3)->widget(), window.combo_from);
    // Both boxes stay empty until a category is opened; this test never opens one and so sees the
    // page as it was built.
    EXPECT_EQ(window.combo_from->count(), 0);
    EXPECT_EQ(window.combo_from->objectName(), "");

    EXPECT_EQ(layout->itemAt(4)->widget(), window.input_val);
    EXPECT_EQ(window.input_val->objectName(), "Input");
    EXPECT_EQ(window.input_val->placeholderText(), "Enter value");
    EXPECT_EQ(window.input_val->text(), "");

    auto* to_label = qobject_cast<QLabel*>(layout->itemAt(5)->widget());
    ASSERT_NE(to_label, nullptr);
    EXPECT_EQ(to_label->text(), "To:");
    EXPECT_EQ(to_label->objectName(), "");

    EXPECT_EQ(layout->itemAt(6)->widget(), window.combo_to);
    EXPECT_EQ(window.combo_to->count(), 0);

    EXPECT_EQ(layout->itemAt(7)->widget(), convert);
    EXPECT_EQ(convert->objectName(), "CalcOpBtn");
    // Equal minimum and maximum heights fix the button at 50 pixels whatever the size of the
    // window.
    EXPECT_EQ(convert->minimumHeight(), 50);
    EXPECT_EQ(convert->maximumHeight(), 50);
    EXPECT_EQ(convert->cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(layout->itemAt(8)->widget(), window.result_label);
    EXPECT_EQ(window.result_label->objectName(), "ResultLabel");
    EXPECT_EQ(window.result_label->text(), "Result");
    EXPECT_EQ(window.result_label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(window.result_label->wordWrap());

    EXPECT_NE(layout->itemAt(9)->spacerItem(), nullptr);
    // Items 1 to 8 are the widgets below the back button. Item 0 is left out because it has its
    // own alignment, and item 9 because it is the spacer.
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(layout->itemAt(i)->alignment(), Qt::Alignment()) << i;
}

TEST_F(ConverterPage, OpeningACategoryResetsThePageAndShowsIt) {
    window.open_converter("Length");
    EXPECT_EQ(window.stacked_widget->currentIndex(), 2);
    EXPECT_EQ(window.conv_title->text(), "Length Converter");
    EXPECT_EQ(window.current_unit_type, "Length");
    const QStringList length = units_of("Length");
    EXPECT_EQ(items(window.combo_from), length);
    EXPECT_EQ(items(window.combo_to), length);
    EXPECT_EQ(window.combo_from->currentIndex(), 0);
    EXPECT_EQ(window.combo_to->currentIndex(), 0);
    EXPECT_EQ(window.input_val->text(), "");
    EXPECT_EQ(window.result_label->text(), "Result");

    // Both boxes start on the first unit: the unit converts to itself.
    QTest::keyClicks(window.input_val, "5");
    click(convert);
    const QString first = length.front();
    // The typed value is echoed with a decimal part and the result is printed without one, so
    // typing "5" gives "5.0" on the first line and "5" on the second.
    EXPECT_EQ(window.result_label->text(), "5.0 " + first + " =\n5 " + first);

    window.open_converter("RadDose");
    // The title is the category name exactly as passed plus " Converter"; no space is put inside
    // "RadDose".
    EXPECT_EQ(window.conv_title->text(), "RadDose Converter");
}

TEST_F(ConverterPage, EveryCategoryOffersItsUnitsInCatalogueOrder) {
    for (const tavrin::UnitCategory& category : tavrin::unit_catalogue()) {
        // The same window is used for every category, so units left over from the previous one
        // would show up as extra entries here.
        window.open_converter(tavrin::from_utf8(category.name));
        EXPECT_EQ(items(window.combo_from), units_of(category.name)) << category.name;
        EXPECT_EQ(items(window.combo_to), units_of(category.name)) << category.name;
    }
}

TEST_F(ConverterPage, ConvertsWhatTheUserTyped) {
    EXPECT_EQ(convert_typed("Temperature", "C", "F", "100"), "100.0 C =\n212 F");
    // 300 K is 26.85 C, and 26.85 × 1.8 + 32 = 80.33.
    EXPECT_EQ(convert_typed("Temperature", "K", "F", "300"), "300.0 K =\n80.33 F");
    EXPECT_EQ(convert_typed("Fuel", "mpg (US)", "mpg (UK)", "30"),
              "30.0 mpg (US) =\n36.02844206 mpg (UK)");
    EXPECT_EQ(convert_typed("Length", "mile", "km", "1"), "1.0 mile =\n1.60934 km");
    // Blanks around the number and an underscore between digits are accepted, so this reads as
    // 1000. Data units step by 1024, which gives 1000 × 1024 = 1024000.
    EXPECT_EQ(convert_typed("Data", "GB", "MB", " 1_000 "), "1000.0 GB =\n1024000 MB");
    // One mAh is 0.001 A for 3600 s, which is 3.6 C.
    EXPECT_EQ(convert_typed("Charge", "C", "mAh", "3.6"), "3.6 C =\n1 mAh");
    // A comma is not taken as a decimal point, and the text is refused whole rather than read as
    // 1.
    EXPECT_EQ(convert_typed("Length", "m", "cm", "1,5"), "Invalid Input");

    // Full-width and Arabic-Indic digits, with tabs and no-break spaces around them.
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(tavrin::unit_position("Length", "nm"));
    window.combo_to->setCurrentIndex(tavrin::unit_position("Length", "m"));
    // setText replaces the whole content, so the second value further down is not added to this
    // one.
    window.input_val->setText(QString::fromUtf8("\t\u00a0１２\u00a0"));
    click(convert);
    // 12 × 1e-9 is printed in exponent form with a two-digit exponent, while the first line shows
    // the digits as plain ASCII.
    EXPECT_EQ(window.result_label->text(), "12.0 nm =\n1.2e-08 m");
    window.input_val->setText(QString::fromUtf8("١٢"));
    click(convert);
    EXPECT_EQ(window.result_label->text(), "12.0 nm =\n1.2e-08 m");
}

TEST_F(ConverterPage, ConvertOnTheEmptyFieldIsInvalidInput) {
    window.open_converter("Temperature");
    click(convert);
    EXPECT_EQ(window.result_label->text(), "Invalid Input");
    EXPECT_EQ(window.input_val->text(), "");
    EXPECT_EQ(window.combo_from->currentIndex(), 0);
}

TEST_F(ConverterPage, BackLeavesThePageAsItWasAndTheNextCategoryStartsAfresh) {
    EXPECT_EQ(convert_typed("Temperature", "F", "K", "212"), "212.0 F =\n373.15 K");
    click(back);
    EXPECT_EQ(window.stacked_widget->currentIndex(), 0);
    // Going back only switches the page: the value and the result stay in their widgets until a
    // category is opened again.
    EXPECT_EQ(window.input_val->text(), "212");
    EXPECT_EQ(window.result_label->text(), "212.0 F =\n373.15 K");

    window.open_converter("Fuel");
    EXPECT_EQ(window.stacked_widget->currentIndex(), 2);
    EXPECT_EQ(window.conv_title->text(), "Fuel Converter");
    const QStringList fuel = units_of("Fuel");
    EXPECT_EQ(items(window.combo_from), fuel);
    EXPECT_EQ(items(window.combo_to), fuel);
    EXPECT_EQ(window.combo_from->currentIndex(), 0);
    EXPECT_EQ(window.combo_to->currentIndex(), 0);
    EXPECT_EQ(window.input_val->text(), "");
    EXPECT_EQ(window.result_label->text(), "Result");

    // Re-opening the category just used clears the typed value and the result again.
    EXPECT_EQ(convert_typed("Fuel", "L/100km", "mpg (US)", "8"),
              "8.0 L/100km =\n29.401875 mpg (US)");
    window.open_converter("Fuel");
    EXPECT_EQ(window.input_val->text(), "");
    EXPECT_EQ(window.result_label->text(), "Result");
}

TEST_F(ConverterPage, OnlyTheConvertButtonComputes) {
    window.open_converter("Length");
    QTest::keyClicks(window.input_val, "100");
    QTest::keyClick(window.input_val, Qt::Key_Return);
    QTest::keyClick(window.input_val, Qt::Key_Enter);
    // Changing the units after a value has been typed must not compute either, so the result label
    // still has its starting text below.
    window.combo_from->setCurrentIndex(tavrin::unit_position("Length", "cm"));
    window.combo_to->setCurrentIndex(tavrin::unit_position("Length", "m"));
    EXPECT_EQ(window.result_label->text(), "Result");

    click(convert);
    EXPECT_EQ(window.result_label->text(), "100.0 cm =\n1 m");
    window.combo_to->setCurrentIndex(tavrin::unit_position("Length", "km"));
    // The field now reads "1000" and the target is km, yet the label keeps the answer of the last
    // click.
    QTest::keyClicks(window.input_val, "0");
    QTest::keyClick(window.input_val, Qt::Key_Return);
    EXPECT_EQ(window.result_label->text(), "100.0 cm =\n1 m");
}

TEST_F(ConverterPage, AnUnknownCategoryShowsErrorInsteadOfCrashing) {
    window.open_converter("Nowhere");
    EXPECT_EQ(window.conv_title->text(), "Nowhere Converter");
    EXPECT_EQ(window.combo_from->count(), 0);
    QTest::keyClicks(window.input_val, "1");
    click(convert);
    // The typed "1" is a valid number, so the failure comes from the missing units and reads
    // "Error", not "Invalid Input".
    EXPECT_EQ(window.result_label->text(), "Error");
}

TEST_F(ConverterPage, OpeningFromItsCardPutsTheKeyboardInTheValueField) {
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus check below needs this wait.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPushButton* length_card =
        tavrin::button_labelled(window, MD3CalculatorApp::home_page_index, "Length");
    ASSERT_NE(length_card, nullptr);

    QWidget* const focus = nullptr; // keys sent to no widget go wherever the focus is
    // The second visit starts after a click on the back button, so it shows that the card moves
    // the focus again and that the old text is gone.
    for (int visit = 0; visit < 2; ++visit) {
        click(length_card);
        ASSERT_EQ(QApplication::focusWidget(), window.input_val);
        QTest::keyClicks(focus, "12");
        QTest::keyClick(focus, Qt::Key_Space); // a blank in the field, not a click on "← Back"
        EXPECT_EQ(window.stacked_widget->currentIndex(), 2);
        EXPECT_EQ(window.input_val->text(), "12 ");
        click(convert);
        const QString first = units_of("Length").front(); // both boxes start on it
        EXPECT_EQ(window.result_label->text(), "12.0 " + first + " =\n12 " + first);
        click(back);
    }
}

TEST_F(ConverterPage, APastedValueLongerThanThirtyTwoThousandCharactersIsNotCut) {
    // 1 written with 32,774 characters: cut at 32,767 it would read as 1e32766, "inf".
    const QString one = "1" + QString(32766, '0') + "e-32766";
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(tavrin::unit_position("Length", "m"));
    window.combo_to->setCurrentIndex(tavrin::unit_position("Length", "m"));
    QApplication::clipboard()->setText(one);
    window.input_val->paste();
    // The length is checked before converting, so a cut paste stops the test here and is not
    // mistaken for a conversion error.
    ASSERT_EQ(window.input_val->text().size(), one.size());
    click(convert);
    EXPECT_EQ(window.result_label->text(), "1.0 m =\n1 m");
}

TEST_F(ConverterPage, AValuePastTheLongestLengthIsKeptWholeAndRefused) {
    // 1 written with exactly the longest length, and the same number with a blank after it.
    const qsizetype longest = static_cast<qsizetype>(tavrin::longest_typed_value);
    // The 8 characters are "1", "e-" and five digits. That holds only while the number of zeros
    // has five digits itself; the size check below fails if the limit ever moves out of that
    // range.
    const qsizetype zeros = longest - 8; // "1", the zeros, and "e-" with their five-digit count
    const QString one = "1" + QString(zeros, '0') + "e-" + QString::number(zeros);
    ASSERT_EQ(one.size(), longest);
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(tavrin::unit_position("Length", "m"));
    window.combo_to->setCurrentIndex(tavrin::unit_position("Length", "m"));
    // The second value is one character over the limit. Its trailing blank counts towards the
    // length, so it is refused although the number is the same.
    for (const QString& value : {one, one + " "}) {
        QApplication::clipboard()->setText(value);
        // A paste inserts at the cursor, so without this the second value would be joined to the
        // first.
        window.input_val->clear();
        window.input_val->paste();
        click(convert);
        EXPECT_EQ(window.result_label->text(), value == one ? "1.0 m =\n1 m" : "Invalid Input");
        EXPECT_EQ(window.input_val->text(), value); // kept whole either way
    }
}

// The value field lays its text out without shaping (far quicker on a long paste), which the style
// sheet leaves in place; a value and the placeholder draw exactly as shaped text does.
TEST_F(ConverterPage, TheValueFieldDrawsExactlyAsShapedTextDraws) {
    window.open_converter("Length");
    EXPECT_TRUE(window.input_val->font().styleStrategy() & QFont::PreferNoShaping);
    window.input_val->clearFocus(); // drawn as the plain one is, with no caret or focus frame
    // The empty string comes first because it makes both fields draw the placeholder instead of a
    // value.
    for (const QString& value :
         {QString(), QString("1234567890"), QString("-0.5e-300"), QString("+7.25E+12"),
          QString(" 1e999"), QString("nan"), QString("-inf"), QString("12abc")}) {
        SCOPED_TRACE(value.toStdString());
        window.input_val->setText(value);
        window.input_val->setCursorPosition(0);
        // The comparison field shares the parent and the object name, so the same style sheet
        // rules reach it. As a local object it is destroyed at the end of each round, which also
        // takes it off the page.
        QLineEdit shaped(value, page);
        shaped.setObjectName(window.input_val->objectName());
        shaped.setPlaceholderText(window.input_val->placeholderText());
        shaped.setGeometry(window.input_val->geometry());
        shaped.setCursorPosition(0);
        // A child added to a page that is already visible stays hidden until it is shown
        // explicitly.
        shaped.show();
        EXPECT_EQ(window.input_val->grab().toImage(), shaped.grab().toImage());
    }
}
