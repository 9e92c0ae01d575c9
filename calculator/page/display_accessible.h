#pragma once

#include <QAccessibleWidget>

class CalculatorDisplay;

// The calculator display as assistive technologies see it: a text of role EditableText whose
// state says it is read-only, with its text, caret and selection readable and settable, and no
// way to change the text. A plain line edit's accessible interface edits a read-only line edit
// when asked, and so would let any program on the accessibility bus write a display that no key
// could make.
class DisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit DisplayAccessible(CalculatorDisplay* display);

    QString text(QAccessible::Text t) const override;
    // Refuses every text: neither the value nor the name or description changes from outside.
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface: reading, and moving the caret and the selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    CalculatorDisplay* display() const;
};

// Makes every CalculatorDisplay take a DisplayAccessible; the first call installs the factory,
// later ones do nothing.
void install_display_accessibility();
