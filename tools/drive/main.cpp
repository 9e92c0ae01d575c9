// tavrin-drive: builds the real window on the offscreen platform and drives it through its own
// widgets. Reads JSON Lines on standard input, writes one JSON object per line on standard output:
//   {"keys": ["1", "÷", "3", "="]}                  -> {"display": "0.3333333333333333"}
//     (from the display "0", or from "display": TEXT when given)
//   {"convert": "Length", "from": 3, "to": 4, "text": "100"} -> {"label": "100.0 cm =\n1 m"}
//   {"screenshot": "home"|"calculator"|"converter", "path": "FILE.png"} -> {"saved": "FILE.png"}
//   anything else                                   -> {"error": "..."}
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/md3_calculator_app.h"
#include "tools/drive/window_driver.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MD3CalculatorApp window;
    window.show();
    WindowDriver driver(window);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        QJsonParseError parse_error;
        const QJsonDocument request =
            QJsonDocument::fromJson(QByteArray::fromStdString(line), &parse_error);
        QJsonObject reply;
        if (parse_error.error != QJsonParseError::NoError)
            reply = {{"error", "not valid JSON: " + parse_error.errorString()}};
        else if (!request.isObject())
            reply = {{"error", "a request must be a JSON object"}};
        else
            reply = driver.answer(request.object());
        const QByteArray out = QJsonDocument(reply).toJson(QJsonDocument::Compact);
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
