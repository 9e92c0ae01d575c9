#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStackedWidget>

// The window's page stack, measured by the pages it has shown so far rather than by all of them:
// a page the user has not opened yet is neither measured nor, through measuring, styled, so the
// pages behind the home page cost only their construction until they are first shown. Once
// shown, a page counts as it would in a plain QStackedWidget. (Each inner page is polished while
// still empty, so that polishing the window stops at the page, and its widgets are styled only
// when shown: see style_when_shown.)
class PageStack : public QStackedWidget {
  public:
    PageStack();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  private:
    QList<QWidget*> shown_pages() const;

    QList<QPointer<QWidget>> shown;
};
