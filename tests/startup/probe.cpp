// Linked with the program's own entry point: once the event loop runs, reports what the window
// shows on standard output and closes it, so the process ends the way it does for a user.
#include <QApplication>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "app/md3_calculator_app.h"

static void report_and_close() {
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<MD3CalculatorApp*>(widget);
            if (!window)
                continue;
            std::printf("title=%s size=%dx%d pages=%d current=%d visible=%d icon=%s\n",
                        window->windowTitle().toUtf8().constData(), window->width(),
                        window->height(), window->stacked_widget->count(),
                        window->stacked_widget->currentIndex(), window->isVisible() ? 1 : 0,
                        window->windowIcon().isNull() ? "none" : "set");
            std::fflush(stdout);
            window->close();
        }
    });
}
Q_COREAPP_STARTUP_FUNCTION(report_and_close)
