#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A text for a screen reader to speak at once, such as a result that appears on a widget the
// keyboard focus is not on, while the focus stays where it is and nothing on screen changes.
//
// Screen readers speak the text changes of the focused widget only, and some ignore every change
// of a label's text; what they do speak is an accessible notification as it appears. The notice
// is such a notification and nothing else: an accessible object with no widget, a child of the
// window in the accessibility tree only, named by the text last announced. Each announcement
// shows it anew, so the same text twice is spoken twice.
class SpokenNotice : public QObject {
  public:
    explicit SpokenNotice(QWidget* window);

    // Shows the notice with this text to the accessibility clients (and to an update handler a
    // test installs); nothing when the text is empty.
    void announce(const QString& text);
    // The text last announced.
    QString text() const { return spoken; }
    // The window the notice was made for, which owns it.
    QWidget* window() const;

  private:
    QString spoken;
};

// The notice of the window that holds this widget, made on first use.
SpokenNotice& spoken_notice(QWidget* widget);
