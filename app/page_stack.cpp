#include "app/page_stack.h"

#include <QSizePolicy>

#include <algorithm>

PageStack::PageStack() {
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        QWidget* page = widget(index);
        if (page && !shown.contains(page)) {
            shown.append(page);
            updateGeometry(); // the window may have to make room for it
        }
    });
}

QList<QWidget*> PageStack::shown_pages() const {
    QList<QWidget*> pages;
    for (const QPointer<QWidget>& page : shown)
        if (page && indexOf(page) >= 0)
            pages.append(page);
    return pages;
}

// The same measures as QStackedLayout's, over the shown pages only.
QSize PageStack::sizeHint() const {
    QSize size(0, 0);
    for (const QWidget* page : shown_pages()) {
        QSize hint = page->sizeHint();
        if (page->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            hint.setWidth(0);
        if (page->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
            hint.setHeight(0);
        size = size.expandedTo(hint);
    }
    if (hasHeightForWidth())
        size.setHeight(heightForWidth(size.width()));
    return size;
}

QSize PageStack::minimumSizeHint() const {
    // A page of the preferred size policy may shrink to its minimum size hint, or to the
    // minimum size set on it.
    QSize size(0, 0);
    for (const QWidget* page : shown_pages()) {
        QSize minimum = page->minimumSizeHint();
        if (page->minimumWidth() > 0)
            minimum.setWidth(page->minimumWidth());
        if (page->minimumHeight() > 0)
            minimum.setHeight(page->minimumHeight());
        size = size.expandedTo(minimum.boundedTo(page->maximumSize()));
    }
    return size;
}

bool PageStack::hasHeightForWidth() const {
    const QList<QWidget*> pages = shown_pages();
    return std::any_of(pages.begin(), pages.end(),
                       [](const QWidget* page) { return page->hasHeightForWidth(); });
}

int PageStack::heightForWidth(int width) const {
    int height = 0;
    for (const QWidget* page : shown_pages())
        height = std::max(height, page->heightForWidth(width));
    return std::max(height, minimumSizeHint().height());
}
