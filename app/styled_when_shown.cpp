/*
 * An event filter that is a child of the page swallows style changes and polish requests for each
 * widget below it until that widget's first polish.
 */
#include "app/styled_when_shown.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Watches the page for widgets added to it, and each such widget until its polish.
class StyledWhenShown : public QObject {
  public:
    explicit StyledWhenShown(QWidget* page) : QObject(page) { page->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                child->installEventFilter(this);
                // A widget may arrive with children already built, and no ChildAdded event will
                // report those again, so the whole subtree is taken here.
                for (QWidget* descendant : child->findChildren<QWidget*>())
                    descendant->installEventFilter(this);
            }
            return false;
        }
        if (watched == parent())
            return false; // the page itself is styled as usual
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PolishRequest:
            return true;
        case QEvent::Polish: {
            // The filter has to go first: sendEvent passes through installed filters, and this one
            // would swallow the style change sent two lines below.
            watched->removeEventFilter(this);
            QEvent style_change(QEvent::StyleChange);
            QCoreApplication::sendEvent(watched, &style_change);
            return false;
        }
        default:
            return false;
        }
    }
};

} // namespace

// The page owns the filter object and deletes it with its other children.
void style_when_shown(QWidget* page) {
    new StyledWhenShown(page);
}
