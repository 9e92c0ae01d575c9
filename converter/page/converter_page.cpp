#include "app/md3_calculator_app.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>
#include <string>

#include "app/spoken_notice.h"
#include "converter/engine/conversion_text.h"
#include "converter/page/selectable_label.h"
#include "converter/page/unit_box_accessibility.h"
#include "qt_text/qt_text.h"

void MD3CalculatorApp::init_converter_page() {
    auto* page = new QWidget;
    QVBoxLayout* layout = begin_inner_page(page, 20);

    conv_title = new QLabel("Converter");
    conv_title->setObjectName("TitleLabel");
    layout->addWidget(conv_title);

    tavrin::install_unit_box_accessibility();
    // A unit box under its label, the label's buddy.
    auto add_unit_box = [layout](const QString& label_text, const QString& accessible_name) {
        auto* label = new QLabel(label_text);
        layout->addWidget(label);
        auto* box = new QComboBox;
        box->setAccessibleName(accessible_name);
        label->setBuddy(box);
        layout->addWidget(box);
        return box;
    };

    combo_from = add_unit_box("From:", "From unit");

    input_val = new QLineEdit;
    input_val->setObjectName("Input");
    input_val->setPlaceholderText("Enter value");
    input_val->setAccessibleName("Value");
    input_val->setMaxLength(std::numeric_limits<int>::max()); // a pasted numeral is never cut
    // A numeral's characters draw the same laid out one by one as shaped, and a long paste is laid
    // out in far less time and memory. (The style sheet gives the family, size and weight.)
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    input_val->setFont(unshaped);
    layout->addWidget(input_val);

    combo_to = add_unit_box("To:", "To unit");

    auto* convert_btn = new QPushButton("Convert");
    convert_btn->setObjectName("CalcOpBtn");
    convert_btn->setFixedHeight(50);
    convert_btn->setCursor(Qt::PointingHandCursor);
    connect(convert_btn, &QPushButton::clicked, this, [this] { do_convert(); });
    layout->addWidget(convert_btn);

    result_label = new SelectableLabel("Result"); // the result can be copied, as the display's can
    result_label->setObjectName("ResultLabel");
    result_label->setAlignment(Qt::AlignCenter);
    result_label->setWordWrap(true);
    // No accessible name of its own: the label is announced by its text, anew on each change.
    result_label->setAccessibleDescription("Conversion result");
    layout->addWidget(result_label);

    layout->addStretch();

    stacked_widget->addWidget(page);
}

void MD3CalculatorApp::open_converter(const QString& unit_type) {
    conv_title->setText(unit_type + " Converter");
    stacked_widget->widget(converter_page_index)->setAccessibleName(conv_title->text());

    // A name that is not in the catalogue leaves both boxes empty; converting then shows "Error".
    QStringList units;
    if (const tavrin::UnitCategory* category =
            tavrin::find_category(conversion_data, tavrin::to_utf8(unit_type)))
        for (const tavrin::Unit& unit : category->units)
            units << tavrin::from_utf8(unit.name);

    combo_from->clear();
    combo_from->addItems(units);
    combo_to->clear();
    combo_to->addItems(units);
    input_val->clear();
    result_label->setText("Result");
    current_unit_type = unit_type;
    stacked_widget->setCurrentIndex(converter_page_index);
    input_val->setFocus(); // the page's one keyboard input, just emptied: typing starts there
}

void MD3CalculatorApp::do_convert() {
    const std::string typed = tavrin::to_utf8(input_val->text());
    const std::string unit_type = tavrin::to_utf8(current_unit_type);
    const int from_idx = combo_from->currentIndex();
    const int to_idx = combo_to->currentIndex();
    const std::string from_unit_str = tavrin::to_utf8(combo_from->currentText());
    const std::string to_unit_str = tavrin::to_utf8(combo_to->currentText());

    std::string text;
    try {
        const tavrin::ConversionRequest request{.typed = typed,
                                                .unit_type = unit_type,
                                                .from_index = from_idx,
                                                .to_index = to_idx,
                                                .from_unit = from_unit_str,
                                                .to_unit = to_unit_str};
        text = tavrin::conversion_text(request, conversion_data);
    } catch (...) {
        text = "Error"; // e.g. out of memory: never let it reach the event loop
    }
    result_label->setText(tavrin::from_utf8(text));
    spoken_notice(this).announce(result_label->text());
}
