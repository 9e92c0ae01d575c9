#pragma once

#include <QMainWindow>
#include <QString>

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

    // A page behind the home page: its widget and layout, with the "← Back" button that shows the
    // home page as its first row.
    QVBoxLayout* begin_inner_page(QWidget* page, int margin);
};
