#pragma once

#include <QLabel>
#include <QString>

class QPaintEvent;
class QPoint;

// A label whose text the user can select with the mouse and copy, through a context menu like a
// read-only line edit's: "Copy" (when something is selected) and "Select All". It takes no Tab
// focus, and while nothing is selected it is drawn exactly as a plain label: a label that lets its
// text be selected draws it through a text document, a pixel higher. (A plain-text QLabel of this
// Qt offers a context menu only over a link, so the menu is this label's own.)
class SelectableLabel : public QLabel {
  public:
    explicit SelectableLabel(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void show_menu(const QPoint& at);
    // The selected text, with its line breaks as the label shows them.
    QString selected_text() const;
};
