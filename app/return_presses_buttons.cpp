#include "app/return_presses_buttons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class ReturnAsSpace : public QObject {
  public:
    explicit ReturnAsSpace(QWidget* window) : QObject(window), window(window) {}

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter on the keypad carries the keypad modifier; any other modifier makes another key.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(target);
        if (!button || button->window() != window)
            return false;
        QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                        key->isAutoRepeat());
        QCoreApplication::sendEvent(button, &space);
        return true;
    }

  private:
    QWidget* window;
};

} // namespace

void press_buttons_with_return(QWidget* window) {
    // Key events go to the focused widget, so the filter watches the application's and keeps to
    // this window's buttons; it goes with the window.
    QCoreApplication::instance()->installEventFilter(new ReturnAsSpace(window));
}
