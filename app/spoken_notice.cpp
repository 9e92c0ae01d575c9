/*
 * Lets a screen reader speak a text through an object that has no widget of its own. announce
 * keeps the text and raises a show event for the notice; the interface registered for it presents
 * it as a notification whose name is the notice's text. spoken_notice finds the notice among the
 * window's children, or makes one.
 */
#include "app/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

class NoticeAccessible : public QAccessibleObject {
  public:
    explicit NoticeAccessible(SpokenNotice* notice) : QAccessibleObject(notice), notice(notice) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(notice->window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? notice->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

  private:
    SpokenNotice* notice;
};

} // namespace

SpokenNotice::SpokenNotice(QWidget* window) : QObject(window) {
    // Registered once, the interface lives as long as the notice (the cache drops it with the
    // object).
    QAccessible::registerAccessibleInterface(new NoticeAccessible(this));
}

QWidget* SpokenNotice::window() const {
    // The cast holds because the constructor takes a QWidget as the parent; the notice must not be
    // moved to a parent of another kind.
    return static_cast<QWidget*>(parent());
}

void SpokenNotice::announce(const QString& text) {
    if (text.isEmpty())
        return;
    // Stored before the event is sent, as a client may ask for the name while handling it.
    spoken = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

SpokenNotice& spoken_notice(QWidget* widget) {
    QWidget* window = widget->window();
    for (QObject* child : window->children())
        if (auto* notice = dynamic_cast<SpokenNotice*>(child))
            return *notice;
    // The window owns the new notice as its child, so the next call finds it in the loop above.
    return *new SpokenNotice(window);
}
