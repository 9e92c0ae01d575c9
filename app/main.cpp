#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/md3_calculator_app.h"
#include "app/screen_fit.h"

namespace {

// What Qt reports while it opens the display, held back: when no platform can be opened, Qt
// explains itself over several lines and aborts; the program says what it needs in one line and
// exits with 1 instead. Whatever else Qt reports is passed on once the display is open.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> held_messages;
QtMessageHandler passed_on = nullptr;

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string line = tavrin::no_display_text();
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held_messages.push_back({type, QByteArray(context.category), text});
}

void pass_on_held_messages() {
    qInstallMessageHandler(passed_on);
    for (const HeldMessage& message : held_messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held_messages.clear();
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const tavrin::CommandLineAction action = tavrin::read_command_line(arguments, TAVRIN_VERSION);
    switch (action.kind) {
    case tavrin::CommandLineAction::Kind::print_version:
    case tavrin::CommandLineAction::Kind::print_help:
        std::fwrite(action.text.data(), 1, action.text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case tavrin::CommandLineAction::Kind::reject:
        std::fwrite(action.text.data(), 1, action.text.size(), stderr);
        return 2;
    case tavrin::CommandLineAction::Kind::open_window:
        break;
    }

    passed_on = qInstallMessageHandler(hold_message);
    QApplication app(argc, argv);
    pass_on_held_messages();
    // Matches the window to its desktop entry, on X11 and on Wayland.
    QGuiApplication::setDesktopFileName("org.tavrin.Calculator");
    MD3CalculatorApp window;
    fit_to_screen(window); // the whole window on a screen smaller than the size it asks for
    window.show();
    return app.exec();
}
