/*
 * Lets a label's text be selected with the mouse and copied through a menu built anew for each
 * request. The menu's state comes from the current selection, and its actions work back on the
 * label and the clipboard. Painting takes one of two paths: QLabel's own while something is
 * selected, a direct style call otherwise.
 */
#include "converter/page/selectable_label.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>

namespace {

// A menu entry as a line edit writes it: its text, then its shortcut where the platform shows
// shortcuts in context menus.
QString entry(const QString& text, QKeySequence::StandardKey key) {
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return text;
    // QMenu shows what follows the tab in its shortcut column; this is display only and binds no
    // key.
    return text + '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

SelectableLabel::SelectableLabel(const QString& text) : QLabel(text) {
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With this policy Qt emits the signal connected below instead of calling the label's context
    // menu handler.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { show_menu(at); });
}

// Qt marks line breaks in a selection with U+2029 or U+2028. Each becomes one '\n', so the length
// is unchanged, which show_menu() relies on.
QString SelectableLabel::selected_text() const {
    QString text = selectedText();
    text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    return text;
}

void SelectableLabel::show_menu(const QPoint& at) {
    // popup() returns at once, so the menu must outlive this call; it deletes itself when closed,
    // or goes with the label.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(entry(QLineEdit::tr("&Copy"), QKeySequence::Copy));
    copy->setEnabled(hasSelectedText());
    connect(copy, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(selected_text()); });
    menu->addSeparator();
    QAction* select_all =
        menu->addAction(entry(QLineEdit::tr("Select All"), QKeySequence::SelectAll));
    const int length = static_cast<int>(text().size());
    // Disabled when there is nothing to select or all is selected: "1 F =\n255.928 K" has 15
    // characters, and so has its full selection.
    select_all->setEnabled(length > 0 && selected_text().size() != length);
    connect(select_all, &QAction::triggered, this, [this, length] { setSelection(0, length); });
    menu->popup(mapToGlobal(at));
}

void SelectableLabel::paintEvent(QPaintEvent* event) {
    // Measuring lays the text out anew after a change of text, which drops an old selection.
    (void)heightForWidth(width());
    // Asked only after the measuring above, so a selection dropped by a new text does not count.
    if (hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws a plain text of its own.
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    // The direction comes from the text, not from the widget's layout; for right-to-left text
    // visualAlignment() turns a left alignment into a right one.
    const Qt::LayoutDirection direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags =
        QStyle::visualAlignment(direction, alignment()) |
        (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    const int m = margin();
    style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m), flags, option.palette,
                          isEnabled(), text(), foregroundRole());
}
