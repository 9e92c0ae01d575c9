// The window under any system palette: the parts that the style sheet does not colour (a unit
// box's popup list, the display's context menu, tooltips, selected text) are drawn light and
// readable, measured from the pixels they are drawn with; on a light theme nothing on the pages
// changes.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/light_palette.h"
#include "app/md3_calculator_app.h"
#include "style/md3_colours.h"
#include "style/md3_style.h"
#include "tools/drive/dark_system_palette.h"

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in `area` of `image` against its background: the background is
// the commonest colour there, the text the pixel that stands out from it most.
struct DrawnText {
    QRgb background = 0;
    QRgb text = 0;
    double ratio = 1;
};

DrawnText drawn_text(const QImage& image, const QRect& area) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(pixels.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[pixels.pixel(x, y)];
    DrawnText drawn;
    if (counts.empty())
        return drawn;
    drawn.background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    drawn.text = drawn.background;
    for (const auto& [pixel, count] : counts)
        if (contrast(pixel, drawn.background) > drawn.ratio) {
            drawn.ratio = contrast(pixel, drawn.background);
            drawn.text = pixel;
        }
    return drawn;
}

std::string describe(const DrawnText& drawn) {
    return QString("text %1 on %2: %3:1")
        .arg(QColor(drawn.text).name(), QColor(drawn.background).name())
        .arg(drawn.ratio, 0, 'f', 2)
        .toStdString();
}

// Sets a palette for the application and its tooltips for one test, and the previous one back.
class SystemPalette {
  public:
    explicit SystemPalette(const QPalette& palette)
        : application(QApplication::palette()), tooltips(QToolTip::palette()) {
        QApplication::setPalette(palette);
        QToolTip::setPalette(palette);
    }
    ~SystemPalette() {
        QApplication::setPalette(application);
        QToolTip::setPalette(tooltips);
    }

  private:
    QPalette application;
    QPalette tooltips;
};

class DarkSystemTheme : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    SystemPalette dark{dark_system_palette()};
    MD3CalculatorApp window; // built under the dark palette
};

TEST_F(DarkSystemTheme, AUnitBoxsListIsLightAndReadable) {
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(3);
    window.combo_from->showPopup();
    QAbstractItemView* list = window.combo_from->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QImage image = list->viewport()->grab().toImage();
    // The current unit is drawn selected, the others plain; both are readable.
    for (int row : {2, 3}) {
        const DrawnText drawn = drawn_text(
            image, list->visualRect(list->model()->index(row, 0)).adjusted(2, 2, -2, -2));
        EXPECT_GE(drawn.ratio, 4.5) << "row " << row << ": " << describe(drawn);
        if (row == 2) { // a plain row lies on the light surface, not the system's dark one
            EXPECT_GT(luminance(drawn.background), 0.8) << describe(drawn);
        }
    }
    window.combo_from->hidePopup();
}

TEST_F(DarkSystemTheme, TheDisplaysContextMenuIsLightAndReadable) {
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    window.calc_display->setText("12×(3+4)");
    // The real menu, opened as a right-click opens it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, window.calc_display->rect().center(),
                            window.calc_display->mapToGlobal(window.calc_display->rect().center()));
    QApplication::sendEvent(window.calc_display, &event);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QList<QRect> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << menu->actionGeometry(action);
    const QImage image = menu->grab().toImage();
    menu->close();
    ASSERT_GE(items.size(), 2); // Copy (nothing is selected: not available now) and Select All
    EXPECT_GT(luminance(drawn_text(image, image.rect()).background), 0.8);
    for (const QRect& item : items) {
        const DrawnText drawn = drawn_text(image, item);
        EXPECT_GE(drawn.ratio, 4.5) << describe(drawn);
    }
}

TEST_F(DarkSystemTheme, SelectedTextAndTooltipsAreReadable) {
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    window.calc_display->setText("8888888888888888");
    window.calc_display->selectAll();
    const QImage display = window.calc_display->grab().toImage();
    // The selected text is drawn on the selection's colour, the commonest one in its middle row.
    const QRect selected(display.width() / 2, display.height() / 2, display.width() / 3, 20);
    const DrawnText selection = drawn_text(display, selected);
    EXPECT_EQ(QColor(selection.background), QColor(tavrin::MD3_PRIMARY)) << describe(selection);
    EXPECT_GE(selection.ratio, 4.5) << describe(selection);

    QToolTip::showText(window.calc_display->mapToGlobal(QPoint(10, 10)), "Tavrin 12345",
                       window.calc_display);
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    ASSERT_NE(tip, nullptr);
    const QImage image = tip->grab().toImage();
    const DrawnText drawn = drawn_text(image, image.rect().adjusted(2, 2, -2, -2));
    EXPECT_GT(luminance(drawn.background), 0.8) << describe(drawn);
    EXPECT_GE(drawn.ratio, 4.5) << describe(drawn);
    QToolTip::hideText();
}

// The pages as the window draws them: home, calculator with a text, converter with a result.
QList<QImage> grab_pages(MD3CalculatorApp& window) {
    QList<QImage> pages;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return pages;
    pages << window.grab().toImage();
    window.stacked_widget->setCurrentIndex(MD3CalculatorApp::calculator_page_index);
    window.calc_display->setText("12×(3+4)÷7");
    pages << window.grab().toImage();
    window.open_converter("Length");
    window.combo_from->setCurrentIndex(8);
    window.input_val->setText("26.2");
    window.do_convert();
    pages << window.grab().toImage();
    return pages;
}

TEST(LightTheme, ThePagesLookAsUnderTheDefaultPalette) {
    const int flash_time = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // the value field's caret does not blink between grabs
    QList<QImage> ours;
    {
        MD3CalculatorApp window;
        ours = grab_pages(window);
    }
    QList<QImage> plain;
    {
        // Polished under the default palette: the pages are styled when first shown.
        MD3CalculatorApp window;
        SystemPalette standard(QApplication::style()->standardPalette());
        plain = grab_pages(window);
    }
    QApplication::setCursorFlashTime(flash_time);
    ASSERT_EQ(ours.size(), 3);
    ASSERT_EQ(plain.size(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(ours[page] == plain[page]) << "page " << page;
}

TEST(LightTheme, EveryColourOfThePaletteIsOneOfTheStyleSheets) {
    QSet<QString> sheet;
    const QRegularExpression hex("#[0-9A-Fa-f]{6}\\b");
    for (const QRegularExpressionMatch& match : hex.globalMatch(tavrin::MD3_STYLE))
        sheet << match.captured().toUpper();
    for (const char* colour : tavrin::MD3_PALETTE_COLOURS)
        EXPECT_TRUE(sheet.contains(QString(colour).toUpper())) << colour;

    const QPalette palette = light_palette();
    const QColor dimmed = palette.color(QPalette::Disabled, QPalette::Text);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const QColor colour = palette.color(group, QPalette::ColorRole(role));
            EXPECT_TRUE(sheet.contains(colour.name().toUpper()) || colour == dimmed)
                << group << " " << role << " " << colour.name().toStdString();
        }
    // The text of what cannot be used now stays readable on the light surfaces.
    for (const char* background : {tavrin::MD3_SURFACE, tavrin::MD3_SURFACE_CONTAINER})
        EXPECT_GE(contrast(dimmed.rgb(), QColor(background).rgb()), 4.5) << background;
}

} // namespace
