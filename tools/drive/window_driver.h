#pragma once

#include <QJsonObject>
#include <QString>

class MD3CalculatorApp;
class QPushButton;
class QWidget;

// Drives a real MD3CalculatorApp through its own widgets, as a user would: clicks cards, keys and
// buttons, selects units, types into the field, and reads back what the window shows.
class WindowDriver {
  public:
    explicit WindowDriver(MD3CalculatorApp& window);

    // Answers one request (see tools/drive/main.cpp for the protocol).
    QJsonObject answer(const QJsonObject& request);

  private:
    QJsonObject press_keys(const QJsonObject& request);
    QJsonObject convert(const QJsonObject& request);
    QJsonObject screenshot(const QJsonObject& request);

    void go_home();
    // Clicks the home page's card named `name`; false when there is none.
    bool click_card(const QString& name);
    QPushButton* button_on_page(int page, const QString& text) const;

    MD3CalculatorApp& window_;
};
