// tavrin-drive: builds the real window on the offscreen platform and drives it through its own
// widgets. Reads JSON Lines on standard input, writes one JSON object per line on standard output:
//   {"keys": ["1", "÷", "3", "="]}                  -> {"display": "0.3333333333333333"}
//     (from the display "0", or from "display": TEXT when given)
//   {"convert": "Length", "from": 3, "to": 4, "text": "100"} -> {"label": "100.0 cm =\n1 m"}
//   {"screenshot": "home"|"calculator"|"converter", "path": "FILE.png"} -> {"saved": "FILE.png"}
//     (the converter with its "From" unit list open over it when "unit_list": true is given)
//   anything else, a blank line included            -> {"error": "..."}
//     (as is a "display" or "text" of more than 666,666 characters, UTF-16 code units: refused
//     whole, never cut)
// Each request is answered from inside the event loop, which runs what the request posted
// (repaints, deferred deletions) before the next one is read, so memory stays flat however many
// requests come.
// With --dark-system-palette the window is built under a dark desktop theme's palette, as a system
// with a dark theme hands it to every program.
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaObject>
#include <QToolTip>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/md3_calculator_app.h"
#include "tools/drive/dark_system_palette.h"
#include "tools/drive/window_driver.h"

namespace {

QJsonObject reply_to(WindowDriver& driver, const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos)
        return {{"error", "an empty line is not a request"}};
    QJsonParseError parse_error;
    const QJsonDocument request =
        QJsonDocument::fromJson(QByteArray::fromStdString(line), &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return {{"error", "not valid JSON: " + parse_error.errorString()}};
    if (!request.isObject())
        return {{"error", "a request must be a JSON object"}};
    return driver.answer(request.object());
}

// Answers one line, then queues the next behind the events that this one posted; ends the event
// loop at the end of the input.
void answer_next_line(QApplication& app, WindowDriver& driver) {
    std::string line;
    if (!std::getline(std::cin, line)) {
        app.quit();
        return;
    }
    const QByteArray out = QJsonDocument(reply_to(driver, line)).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    QMetaObject::invokeMethod(
        &app, [&app, &driver] { answer_next_line(app, driver); }, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char* argv[]) {
    // The requests are read through std::cin alone: unsynchronised with C's stdio, it reads its
    // input in blocks rather than a character at a time (a long display text is megabytes).
    std::ios_base::sync_with_stdio(false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().contains("--dark-system-palette")) {
        const QPalette dark = dark_system_palette();
        QApplication::setPalette(dark);
        QToolTip::setPalette(dark);
    }
    MD3CalculatorApp window;
    window.show();
    WindowDriver driver(window);
    QMetaObject::invokeMethod(
        &app, [&app, &driver] { answer_next_line(app, driver); }, Qt::QueuedConnection);
    return app.exec();
}
