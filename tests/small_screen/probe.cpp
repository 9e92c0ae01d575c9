// Linked with the program's own entry point: once the window is shown and its window manager has
// framed it, opens the calculator page as a click on its card does, then reports on standard output
// where the window, its frame and the "=" key lie, and closes the window.
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include "app/md3_calculator_app.h"
#include "tests/support/page_buttons.h"

namespace {

constexpr int kPollMs = 50;
constexpr int kSettledPolls = 6;      // the same geometry this many polls running
constexpr int kGiveUpPolls = 60 * 20; // a minute

QString rect_text(const QRect& rect) {
    return QString("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Calls `then` once the window is shown, framed (or a minute has passed) and has kept its frame
// geometry for a while.
void when_settled(MD3CalculatorApp* window, std::function<void()> then) {
    auto* timer = new QTimer(window);
    auto polls = std::make_shared<int>(0);
    auto settled = std::make_shared<int>(0);
    auto last = std::make_shared<QRect>();
    QObject::connect(timer, &QTimer::timeout, window, [=] {
        ++*polls;
        // Framed: the frame is the window manager's, around the whole window.
        const bool framed = window->frameGeometry() != window->geometry() &&
                            window->frameGeometry().contains(window->geometry());
        const QRect now = window->frameGeometry();
        *settled = (window->isVisible() && framed && now == *last) ? *settled + 1 : 0;
        *last = now;
        if (*settled >= kSettledPolls || *polls >= kGiveUpPolls) {
            timer->stop();
            timer->deleteLater();
            then();
        }
    });
    timer->start(kPollMs);
}

void report_and_close(MD3CalculatorApp* window) {
    QPushButton* equals =
        tavrin::button_labelled(*window, MD3CalculatorApp::calculator_page_index, "=");
    const QRect key = equals ? QRect(equals->mapToGlobal(QPoint(0, 0)), equals->size()) : QRect();
    const QScreen* screen = window->screen();
    std::printf("framed=%d frame=%s window=%s available=%s screen=%s equals=%s visible=%d\n",
                window->frameGeometry() != window->geometry() ? 1 : 0,
                qPrintable(rect_text(window->frameGeometry())),
                qPrintable(rect_text(window->geometry())),
                qPrintable(rect_text(screen->availableGeometry())),
                qPrintable(rect_text(screen->geometry())), qPrintable(rect_text(key)),
                equals && equals->isVisible() ? 1 : 0);
    std::fflush(stdout);
    window->close();
}

void probe() {
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<MD3CalculatorApp*>(widget);
            if (!window)
                continue;
            when_settled(window, [window] {
                if (QPushButton* card = tavrin::button_labelled(
                        *window, MD3CalculatorApp::home_page_index, "Calculator"))
                    card->click();
                when_settled(window, [window] { report_and_close(window); });
            });
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(probe)
