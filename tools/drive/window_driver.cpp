#include "tools/drive/window_driver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

#include "app/md3_calculator_app.h"
#include "calculator/engine/display_result.h"

namespace {

QJsonObject error(const QString& message) {
    return QJsonObject{{"error", message}};
}

// The longest text the driver puts on the display or in the converter's field, in characters
// (UTF-16 code units, which the line edits lay out one by one). Setting a text and then one key
// lays it out and draws it twice: on 400,000 "π", the costliest character, that takes 0.05-0.08 s
// of CPU on a busy machine (tools/measure-long-inputs), and 666,500 "π" took 0.08-0.12 s, past a
// key press's 100 ms. A longer text is refused whole, never shown cut. (A display of 400,000 "π"
// is 800,000 bytes, below LONGEST_EVALUATED_DISPLAY, so "=" still evaluates every text the
// driver takes.)
constexpr qsizetype longest_driven_text = 400'000;
static_assert(2 * longest_driven_text <= tavrin::LONGEST_EVALUATED_DISPLAY);

// Why the driver refuses `text` as its `field`, or nothing.
QString refusal(const QString& field, const QString& text) {
    if (text.size() > longest_driven_text)
        return QString("\"%1\" is longer than %2 characters (UTF-16 code units)")
            .arg(field)
            .arg(longest_driven_text);
    return {};
}

} // namespace

WindowDriver::WindowDriver(MD3CalculatorApp& window) : window_(window) {}

QJsonObject WindowDriver::answer(const QJsonObject& request) {
    if (request.contains("keys"))
        return press_keys(request);
    if (request.contains("convert"))
        return convert(request);
    if (request.contains("screenshot"))
        return screenshot(request);
    return error("unknown request: expected \"keys\", \"convert\" or \"screenshot\"");
}

QJsonObject WindowDriver::press_keys(const QJsonObject& request) {
    const QJsonValue keys = request.value("keys");
    if (!keys.isArray())
        return error("\"keys\" must be an array of key labels");
    if (request.contains("display") && !request.value("display").isString())
        return error("\"display\" must be a string");
    const QString display = request.value("display").toString("0");
    if (const QString why = refusal("display", display); !why.isEmpty())
        return error(why);
    // The page's keys by label, looked up once for the whole request.
    QHash<QString, QPushButton*> keypad;
    for (QPushButton* button :
         window_.stacked_widget->widget(MD3CalculatorApp::calculator_page_index)
             ->findChildren<QPushButton*>())
        if (button->text() != "← Back" && !keypad.contains(button->text()))
            keypad.insert(button->text(), button);
    QList<QPushButton*> buttons;
    const QJsonArray labels = keys.toArray();
    buttons.reserve(labels.size());
    for (const QJsonValue& key : labels) {
        if (!key.isString())
            return error("\"keys\" must be an array of key labels");
        QPushButton* button = keypad.value(key.toString());
        if (!button)
            return error("no calculator key labelled \"" + key.toString() + "\"");
        buttons << button;
    }
    go_home();
    click_card("Calculator");
    // The keys are clicked one after another with no event between them, so only the last text
    // is ever drawn: the display takes it once, rather than being laid out anew for every key.
    window_.open_key_run(display);
    for (QPushButton* button : buttons)
        button->click();
    window_.close_key_run();
    return QJsonObject{{"display", window_.calc_display->text()}};
}

QJsonObject WindowDriver::convert(const QJsonObject& request) {
    const QJsonValue category = request.value("convert");
    const QJsonValue from = request.value("from");
    const QJsonValue to = request.value("to");
    const QJsonValue text = request.value("text");
    if (!category.isString() || category.toString() == "Calculator")
        return error("\"convert\" must name a converter category");
    if (!from.isDouble() || !to.isDouble())
        return error("\"from\" and \"to\" must be unit positions");
    if (!text.isString())
        return error("\"text\" must be a string");
    if (const QString why = refusal("text", text.toString()); !why.isEmpty())
        return error(why);
    go_home();
    if (!click_card(category.toString()))
        return error("no category card \"" + category.toString() + "\"");
    if (!window_.combo_from || !window_.combo_to || !window_.input_val || !window_.result_label)
        return error("the converter page is not built");
    const int units = window_.combo_from->count();
    const double from_position = from.toDouble();
    const double to_position = to.toDouble();
    // In range before any conversion: a cast of a double beyond int's range is undefined.
    for (double position : {from_position, to_position})
        if (!(position >= 0 && position < units) || position != std::floor(position))
            return error(QString("unit positions of \"%1\" run from 0 to %2")
                             .arg(category.toString())
                             .arg(units - 1));
    window_.combo_from->setCurrentIndex(static_cast<int>(from_position));
    window_.combo_to->setCurrentIndex(static_cast<int>(to_position));
    window_.input_val->setText(text.toString());
    QPushButton* convert_button = button_on_page(MD3CalculatorApp::converter_page_index, "Convert");
    if (!convert_button)
        return error("the converter page has no \"Convert\" button");
    convert_button->click();
    return QJsonObject{{"label", window_.result_label->text()}};
}

QJsonObject WindowDriver::screenshot(const QJsonObject& request) {
    const QString page = request.value("screenshot").toString();
    const QJsonValue path = request.value("path");
    if (!path.isString() || path.toString().isEmpty())
        return error("\"path\" must name the picture file to write");
    const bool unit_list = request.value("unit_list").toBool(false);
    if (unit_list && page != "converter")
        return error("\"unit_list\" is open only on the converter");
    go_home();
    if (page == "calculator")
        click_card("Calculator");
    else if (page == "converter")
        click_card("Length");
    else if (page != "home")
        return error("\"screenshot\" must be \"home\", \"calculator\" or \"converter\"");
    QPixmap picture = window_.grab();
    if (unit_list) {
        // The list is a window of its own over the page: drawn into the picture where it lies.
        window_.combo_from->showPopup();
        QWidget* list = window_.combo_from->view()->window();
        QPainter painter(&picture);
        painter.drawPixmap(window_.mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->grab());
        painter.end();
        window_.combo_from->hidePopup();
    }
    if (!picture.save(path.toString()))
        return error("could not write \"" + path.toString() + "\"");
    return QJsonObject{{"saved", path.toString()}};
}

void WindowDriver::go_home() {
    const int current = window_.stacked_widget->currentIndex();
    if (current == 0)
        return;
    if (QPushButton* back = button_on_page(current, "← Back"))
        back->click();
}

bool WindowDriver::click_card(const QString& name) {
    QPushButton* card = button_on_page(MD3CalculatorApp::home_page_index, name);
    if (!card || card->objectName() != "GridCard")
        return false;
    card->click();
    return true;
}

QPushButton* WindowDriver::button_on_page(int page, const QString& text) const {
    for (QPushButton* button : window_.stacked_widget->widget(page)->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}
