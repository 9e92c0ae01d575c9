#pragma once

#include <QMainWindow>
#include <QString>

#include <optional>
#include <string>

#include "converter/engine/unit_catalogue.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

// The one window: a stack of three pages (0 home, 1 calculator, 2 converter).
// Its operations are defined with the subsystem they belong to: the constructor and the home page
// in app/, the calculator page in calculator/page/, the converter page in converter/page/.
class MD3CalculatorApp : public QMainWindow {
  public:
    // The pages' positions in `stacked_widget`, which the order of the page builders fixes; pages
    // are switched by setCurrentIndex with one of these.
    static constexpr int home_page_index = 0;
    static constexpr int calculator_page_index = 1;
    static constexpr int converter_page_index = 2;

    MD3CalculatorApp();

    // The result text of a display text; throws the zero-division or the general failure.
    QString evaluate_expression(const QString& expr_str) const;
    void open_converter(const QString& unit_type);
    void do_convert();
    // A run of key presses that no one watches one by one, as a script presses them: between
    // opening and closing it, each calculator key does what its click does to the text (and "="
    // is announced as it always is) on the run's own text, which begins as `start`, and the
    // display takes the last text once, when the run closes, with the caret where the last key
    // would have left it. A display laid out anew for every key would make a run of n keys on a
    // growing text cost n squared.
    void open_key_run(const QString& start);
    void close_key_run();

    QStackedWidget* stacked_widget = nullptr;
    tavrin::UnitCatalogue conversion_data;
    QLineEdit* calc_display = nullptr;
    QLabel* conv_title = nullptr;
    QComboBox* combo_from = nullptr;
    QLineEdit* input_val = nullptr;
    QComboBox* combo_to = nullptr;
    QLabel* result_label = nullptr;
    QString current_unit_type;

  private:
    // The page builders, which the constructor calls once each in this order.
    void init_home_page();
    void init_calculator_page();
    void init_converter_page();
    // The handler of every calculator key, with the key's label.
    void on_calc_click(const QString& key);

    // An open run of keys: the text it began on, its text now, whether a key has changed it, and
    // whether the last key that did was "=" (a result is shown from its start).
    struct KeyRun {
        QString start;
        std::string text;
        bool changed = false;
        bool result_shown = false;
    };
    std::optional<KeyRun> key_run;

    // A page behind the home page: its widget and layout, with the "← Back" button that shows the
    // home page as its first row.
    QVBoxLayout* begin_inner_page(QWidget* page, int margin);
};
