/*
 * Compares two pages built alike, one styled at once and one whose styling style_when_shown puts
 * off. TwoPages places both behind a home page in a real window with the application's style
 * sheet, so neither has been the current page when a test starts. The tests check that the later
 * page is untouched until then, and that once shown it matches the other in pixels, fonts, sizes
 * and number of style changes.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/page_stack.h"
#include "app/styled_when_shown.h"
#include "style/md3_style.h"

namespace {

// Counts the style changes it is told of.
class StyleChangeCounter : public QWidget {
  public:
    int style_changes = 0;

  protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange)
            ++style_changes;
        // The base class still has to handle the event, or the counter would not react to changes
        // as an ordinary widget does.
        QWidget::changeEvent(event);
    }
};

// A page with one widget of each kind the window's pages hold, styled by the window's style sheet.
QWidget* sample_page(bool styled_when_shown) {
    auto* page = new QWidget;
    // Runs while the page has no children, so it polishes the page alone; called after the layout
    // is filled, it would polish the children too.
    page->ensurePolished();
    if (styled_when_shown)
        style_when_shown(page);
    auto* layout = new QVBoxLayout(page);
    auto* button = new QPushButton("Convert");
    button->setObjectName("CalcOpBtn");
    layout->addWidget(button);
    auto* box = new QComboBox;
    box->addItems({"nm", "mm", "km"});
    layout->addWidget(box);
    auto* field = new QLineEdit("12.5");
    field->setObjectName("Input");
    layout->addWidget(field);
    auto* label = new QLabel("Result");
    label->setObjectName("ResultLabel");
    layout->addWidget(label);
    auto* counter = new StyleChangeCounter;
    counter->setObjectName("Counter");
    layout->addWidget(counter);
    layout->addStretch();
    return page;
}

int style_changes(QWidget* page) {
    // The class has no Q_OBJECT macro, so findChild cannot look for its type; the object name
    // finds it and the cast relies on that name. The page must come from sample_page, otherwise
    // the pointer is null.
    return static_cast<StyleChangeCounter*>(page->findChild<QWidget*>("Counter"))->style_changes;
}

struct TwoPages {
    QMainWindow window;
    QStackedWidget* stack = new PageStack; // which measures only the pages shown so far
    QWidget* home = new QWidget;
    QWidget* styled_at_once = sample_page(false);
    QWidget* styled_later = sample_page(true);

    TwoPages() {
        window.setStyleSheet(tavrin::MD3_STYLE);
        window.setCentralWidget(stack);
        // The first widget added becomes the current one, which keeps both sample pages hidden
        // when the window is shown. The stack takes ownership of each page, and the window owns
        // the stack.
        stack->addWidget(home);
        stack->addWidget(styled_at_once);
        stack->addWidget(styled_later);
        window.resize(300, 400);
        window.show();
        QApplication::processEvents();
    }

    QImage shown(QWidget* page) {
        stack->setCurrentWidget(page);
        // Lets pending layout and style events run before the pixels are taken.
        QApplication::processEvents();
        return page->grab().toImage();
    }
};

} // namespace

TEST(StyledWhenShown, APageNotYetShownHasNothingStyledOrBuiltForItsWidgets) {
    TwoPages pages;
    for (QWidget* widget : pages.styled_later->findChildren<QWidget*>())
        EXPECT_FALSE(widget->testAttribute(Qt::WA_WState_Polished))
            << widget->metaObject()->className();
    // A combo box creates its popup list on demand, so a list found here would mean that something
    // had already asked for it.
    EXPECT_TRUE(pages.styled_later->findChildren<QAbstractItemView*>().isEmpty());
    EXPECT_EQ(style_changes(pages.styled_later), 0);
}

TEST(StyledWhenShown, APageShownLaterLooksAndMeasuresAsAPageStyledAtOnce) {
    TwoPages pages;
    const QImage at_once = pages.shown(pages.styled_at_once);
    const QImage later = pages.shown(pages.styled_later);
    EXPECT_EQ(at_once, later);
    // Told of its style once, as on the page styled at once.
    EXPECT_EQ(style_changes(pages.styled_later), style_changes(pages.styled_at_once));

    const QList<QWidget*> expected = pages.styled_at_once->findChildren<QWidget*>();
    const QList<QWidget*> actual = pages.styled_later->findChildren<QWidget*>();
    // Both pages add their widgets in the same order, so equal indexes mean matching widgets; a
    // size difference would break that pairing and read past the end.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(actual[i]->metaObject()->className());
        EXPECT_EQ(actual[i]->font(), expected[i]->font());
        EXPECT_EQ(actual[i]->sizeHint(), expected[i]->sizeHint());
        EXPECT_EQ(actual[i]->geometry(), expected[i]->geometry());
    }
}
