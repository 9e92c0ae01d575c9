/*
 * Checks the window as assistive software and keyboard users meet it: the names and values that
 * widgets report through Qt's accessibility interfaces, and the order in which Tab visits them.
 * Each test builds its own window and finds buttons by page number (0 home, 1 calculator, 2
 * converter) and visible label, so a changed label breaks the lookup before any name is compared.
 * The tests then act on the widgets or on their interfaces and check that the other side follows.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/md3_calculator_app.h"
#include "tests/support/unit_positions.h"

namespace {

// findChildren searches all levels below the page, so buttons inside nested containers are found
// too.
QList<QPushButton*> buttons_on(MD3CalculatorApp& window, int page) {
    return window.stacked_widget->widget(page)->findChildren<QPushButton*>();
}

// Compares the whole label, so "←" finds the Backspace key and not "← Back". The page is needed
// because "← Back" stands on both page 1 and page 2. Returns null when no label matches.
QPushButton* button(MD3CalculatorApp& window, int page, const QString& text) {
    for (QPushButton* candidate : buttons_on(window, page))
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// Asks the interface that a screen reader uses, not the accessibleName property. The two can
// differ: the result label's property is empty, yet its spoken name is its text.
QString spoken_name(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

} // namespace

TEST(Accessibility, EveryKeyHasANameAScreenReaderCanSpeak) {
    MD3CalculatorApp window;
    const std::map<QString, QString> expected = {{"C", "Clear"},
                                                 {"(", "Open parenthesis"},
                                                 {")", "Close parenthesis"},
                                                 {"√", "Square root"},
                                                 {"÷", "Divide"},
                                                 {"7", "7"},
                                                 {"8", "8"},
                                                 {"9", "9"},
                                                 {"x²", "Square"},
                                                 {"×", "Multiply"},
                                                 {"4", "4"},
                                                 {"5", "5"},
                                                 {"6", "6"},
                                                 {"π", "Pi"},
                                                 {"-", "Minus"},
                                                 {"1", "1"},
                                                 {"2", "2"},
                                                 {"3", "3"},
                                                 {"%", "Remainder"},
                                                 {"+", "Plus"},
                                                 {"0", "0"},
                                                 {".", "Decimal point"},
                                                 {"±", "Change sign"},
                                                 {"←", "Backspace"},
                                                 {"=", "Equals"}};
    // The loop checks both the property and the spoken name of all 25 keys. A missing key ends the
    // test here, because the lines after the ASSERT dereference the pointer.
    for (const auto& [label, name] : expected) {
        QPushButton* key = button(window, 1, label);
        ASSERT_NE(key, nullptr) << label.toStdString();
        EXPECT_EQ(key->accessibleName(), name) << label.toStdString();
        EXPECT_EQ(spoken_name(key), name) << label.toStdString();
        EXPECT_EQ(key->text(), label); // the visible label is unchanged
    }
    EXPECT_EQ(button(window, 1, "← Back")->accessibleName(), "Back");
    EXPECT_EQ(button(window, 2, "← Back")->accessibleName(), "Back");
    EXPECT_EQ(button(window, 1, "← Back")->objectName(), "BackBtn");
    EXPECT_EQ(spoken_name(button(window, 2, "Convert")), "Convert");
    EXPECT_EQ(spoken_name(button(window, 0, "Calculator")), "Calculator");
    EXPECT_EQ(spoken_name(button(window, 0, "Length")), "Length converter");
    EXPECT_EQ(spoken_name(window.combo_from), "From unit");
    EXPECT_EQ(spoken_name(window.combo_to), "To unit");
    EXPECT_EQ(spoken_name(window.input_val), "Value");
}

// A screen reader reads the display's value and the result label's name; both follow the text
// the user sees. The label has no name of its own, so Qt announces each new text as a name change.
TEST(Accessibility, TheDisplayAndTheResultSpeakTheirCurrentText) {
    MD3CalculatorApp window;
    window.show();
    window.open_converter("Length");
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(window.calc_display);
    EXPECT_EQ(display->text(QAccessible::Name), "Display");
    EXPECT_EQ(display->text(QAccessible::Value), "0");
    // click() works on an enabled button whether or not its page is the one shown, so the key can
    // be pressed after the converter was opened.
    button(window, 1, "7")->click();
    EXPECT_EQ(display->text(QAccessible::Value), "7");

    EXPECT_TRUE(window.result_label->accessibleName().isEmpty());
    EXPECT_EQ(spoken_name(window.result_label), "Result");
    window.input_val->setText("100");
    // Positions 3 and 4 of the Length list are cm and m, as the expected text below shows: 100 cm
    // make 1 m. Reordering that list means changing these numbers.
    window.combo_from->setCurrentIndex(3);
    window.combo_to->setCurrentIndex(4);
    button(window, 2, "Convert")->click();
    EXPECT_EQ(spoken_name(window.result_label), "100.0 cm =\n1 m");
}

TEST(Accessibility, TabOrderFollowsTheLayout) {
    MD3CalculatorApp window;
    window.show();
    // Follows Qt's focus chain from `first`, itself included, and keeps the widgets that accept
    // Tab until `count` are found. Visibility is not considered. The chain is a ring, so asking
    // for more widgets than accept Tab would list some of them twice, and the loop ends only if at
    // least one accepts it.
    auto focus_chain_from = [](QWidget* first, int count) {
        std::vector<QWidget*> chain;
        for (QWidget* widget = first; static_cast<int>(chain.size()) < count;
             widget = widget->nextInFocusChain())
            if (widget->focusPolicy() & Qt::TabFocus)
                chain.push_back(widget);
        return chain;
    };

    window.open_converter("Length");
    // The expected order is back button, source unit, value, target unit, Convert. A further Tab
    // stop among them would shift the later entries and fail the comparison.
    const std::vector<QWidget*> converter = {button(window, 2, "← Back"), window.combo_from,
                                             window.input_val, window.combo_to,
                                             button(window, 2, "Convert")};
    EXPECT_EQ(focus_chain_from(converter[0], 5), converter);

    auto* grid = window.stacked_widget->widget(1)->findChild<QGridLayout*>();
    // The keys are read from the grid by position, row by row, so the test holds Tab to what the
    // user sees and not to the order of creation. The count of 27 is the back button, the display
    // and 5 × 5 keys.
    std::vector<QWidget*> calculator = {button(window, 1, "← Back"), window.calc_display};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            calculator.push_back(grid->itemAtPosition(row, column)->widget());
    EXPECT_EQ(focus_chain_from(calculator[0], 27), calculator);
}

// Qt's own interface would announce both unit boxes by their unit ("nm" and "nm"): they keep
// their names, give the unit as their value and text, and choose the unit a client selects.
TEST(Accessibility, UnitBoxesAreNamedAndChooseTheSelectedUnit) {
    MD3CalculatorApp window;
    window.show();
    window.open_converter("Length");
    QAccessibleInterface* from = QAccessible::queryAccessibleInterface(window.combo_from);
    QAccessibleInterface* to = QAccessible::queryAccessibleInterface(window.combo_to);
    EXPECT_EQ(from->role(), QAccessible::ComboBox);
    EXPECT_EQ(from->text(QAccessible::Name), "From unit");
    EXPECT_EQ(to->text(QAccessible::Name), "To unit");
    EXPECT_EQ(from->text(QAccessible::Value), "nm");
    ASSERT_NE(from->textInterface(), nullptr);
    EXPECT_EQ(from->textInterface()->text(0, from->textInterface()->characterCount()), "nm");
    // The box is tied to exactly one label through the accessibility relations, besides having a
    // name.
    EXPECT_EQ(from->relations(QAccessible::Label).size(), 1);

    // The box has one child, the list, and the list has one child for each unit in the same order
    // as the box's indexes. That is why a position from unit_position serves for both. The ASSERTs
    // on the counts guard the child() calls that follow.
    ASSERT_EQ(from->childCount(), 1);
    QAccessibleInterface* units = from->child(0);
    ASSERT_EQ(units->childCount(), tavrin::unit_count("Length"));
    EXPECT_TRUE(units->child(0)->state().selected); // the chosen unit is the selected child
    const int cm_position = tavrin::unit_position("Length", "cm");
    QAccessibleActionInterface* cm = units->child(cm_position)->actionInterface();
    ASSERT_NE(cm, nullptr);
    // Toggling the list item is how a client selects a unit without pointer or keys. The box's
    // index and value must follow, its name must stay, and the other box must keep its unit.
    cm->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(window.combo_from->currentIndex(), cm_position);
    EXPECT_EQ(from->text(QAccessible::Value), "cm");
    EXPECT_EQ(from->text(QAccessible::Name), "From unit");
    EXPECT_EQ(window.combo_to->currentIndex(), 0);

    // Choosing with the pointer or keys moves the selection along.
    const int km_position = tavrin::unit_position("Length", "km");
    window.combo_from->setCurrentIndex(km_position);
    EXPECT_TRUE(units->child(km_position)->state().selected);
    // The unit chosen before must also lose its state, or a client would see two units selected at
    // once.
    EXPECT_FALSE(units->child(cm_position)->state().selected);
}
