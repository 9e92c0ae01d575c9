/*
 * Connects the calculator's display to Qt's accessibility layer. Once installed, the factory gives
 * Qt a DisplayAccessible for a display, and that object answers from the widget's current text,
 * caret and selection, keeping no copy of its own. Requests to move the caret or the selection are
 * passed on to the widget, while a request to set the text is dropped. The installation has to run
 * before Qt first asks for a display's interface, as Qt caches the one it gets.
 */
#include "calculator/page/display_accessible.h"

#include <QAccessible>

#include "calculator/page/calculator_display.h"

namespace {

QAccessibleInterface* display_interface(const QString& class_name, QObject* object) {
    // Qt asks by class name, and null tells it to try other factories or the base class.
    if (class_name == QLatin1StringView(CalculatorDisplay::staticMetaObject.className()))
        if (auto* display = qobject_cast<CalculatorDisplay*>(object))
            return new DisplayAccessible(display);
    return nullptr;
}

} // namespace

void install_display_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(display_interface);
        return true;
    }();
    (void)installed;
}

DisplayAccessible::DisplayAccessible(CalculatorDisplay* display)
    : QAccessibleWidget(display, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
}

CalculatorDisplay* DisplayAccessible::display() const {
    // The cast holds because the constructor accepts no other widget type.
    return static_cast<CalculatorDisplay*>(widget());
}

QString DisplayAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return display()->text();
    return QAccessibleWidget::text(t);
}

void DisplayAccessible::setText(QAccessible::Text, const QString&) {}

QAccessible::State DisplayAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = false;
    state.readOnly = true;
    state.selectableText = true;
    return state;
}

void* DisplayAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast must come before the conversion to void*: with two base classes the text interface
    // lies at another address than this, and a void* can no longer be adjusted.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void DisplayAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !display()->hasSelectedText())
        return;
    *startOffset = display()->selectionStart();
    *endOffset = display()->selectionEnd();
}

int DisplayAccessible::selectionCount() const {
    return display()->hasSelectedText() ? 1 : 0;
}

void DisplayAccessible::addSelection(int startOffset, int endOffset) {
    // A line edit has a single selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void DisplayAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        display()->deselect();
}

void DisplayAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // The line edit takes a start and a length: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        display()->setSelection(startOffset, endOffset - startOffset);
}

int DisplayAccessible::cursorPosition() const {
    return display()->cursorPosition();
}

void DisplayAccessible::setCursorPosition(int position) {
    display()->setCursorPosition(position);
}

QString DisplayAccessible::text(int startOffset, int endOffset) const {
    // Without this test, offsets 5 and 4 would give length -1, which mid takes as all the text up
    // to its end.
    if (startOffset > endOffset)
        return {};
    return display()->text().mid(startOffset, endOffset - startOffset);
}

QString DisplayAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    // Offset -2 stands for the caret, and is replaced here before the base class searches for the
    // boundary.
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString DisplayAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString DisplayAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int DisplayAccessible::characterCount() const {
    return static_cast<int>(display()->text().size());
}

QRect DisplayAccessible::characterRect(int offset) const {
    const QRect rect = display()->character_rect(offset);
    // An empty rectangle is returned unmapped, since mapping would give a character out of sight a
    // place on the screen.
    if (rect.isEmpty())
        return {};
    return QRect(display()->mapToGlobal(rect.topLeft()), rect.size());
}

int DisplayAccessible::offsetAtPoint(const QPoint& point) const {
    return display()->cursorPositionAt(display()->mapFromGlobal(point));
}

void DisplayAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The second call decides where the caret stays: at the start of the substring. Both calls
    // drop the selection.
    display()->setCursorPosition(endIndex);
    display()->setCursorPosition(startIndex);
}

QString DisplayAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}
