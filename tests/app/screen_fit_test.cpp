/*
 * Checks where a window ends up when it has to fit the screen's available area together with its
 * frame. The table test hands fitted_geometry plain rectangles and margins, so panels, small areas
 * and frames need no real screen. The two window tests call fit_to_screen before show and read the
 * geometry only once the window is exposed.
 */
#include <QApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/md3_calculator_app.h"
#include "app/screen_fit.h"

namespace {

struct FitCase {
    const char* what;
    QSize minimum;
    QRect available;
    QMargins frame;
    // Top left corner of the frame, not of the contents: {100, 100} with kOpenbox puts the
    // contents at (101, 120).
    QPoint placed;
    QRect expected; // of the window's contents
};

const QSize kAsked(520, 850);
// Left, top, right, bottom. The frame adds 2 to the width and 25 to the height, so an area 768
// high leaves 743 for the contents.
const QMargins kOpenbox(1, 20, 1, 5);

} // namespace

TEST(FittedGeometry, TheLargestSizeInsideTheAvailableAreaFrameIncluded) {
    const FitCase cases[] = {
        {"fits as asked: stays",
         {520, 572},
         {0, 0, 1920, 1200},
         kOpenbox,
         {100, 100},
         QRect(101, 120, 520, 850)},
        {"too tall: as tall as the area, frame included",
         {520, 572},
         {0, 0, 1366, 768},
         kOpenbox,
         {422, 0},
         QRect(423, 20, 520, 743)},
        {"the contents would fit, the frame would not",
         {520, 572},
         {0, 0, 1280, 860},
         kOpenbox,
         {0, 0},
         QRect(1, 20, 520, 835)},
        {"the size fits, the place does not: moved up as far as needed",
         {0, 0},
         {0, 0, 1366, 1000},
         kOpenbox,
         {0, 700},
         QRect(1, 145, 520, 850)},
        {"a panel above the area",
         {520, 572},
         {0, 32, 1366, 736},
         {0, 30, 0, 0},
         {0, 0},
         QRect(0, 62, 520, 706)},
        {"too narrow", {0, 0}, {0, 0, 480, 900}, {}, {0, 0}, QRect(0, 0, 480, 850)},
        {"no frame (no window manager)",
         {0, 0},
         {0, 0, 800, 800},
         {},
         {0, 0},
         QRect(0, 0, 520, 800)},
        {"an area smaller than the layout's minimum: the minimum, title bar on the screen",
         {520, 572},
         {0, 0, 800, 480},
         kOpenbox,
         {50, 50},
         QRect(51, 20, 520, 572)},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(fitted_geometry(kAsked, c.minimum, c.available, c.frame, c.placed), c.expected)
            << c.what;
}

// The offscreen platform's one screen is 800 by 800; it draws a thin frame.
TEST(FitToScreen, AWindowTallerThanTheScreenIsShownInsideIt) {
    MD3CalculatorApp window;
    const QRect available = window.screen()->availableGeometry();
    // In an area of 850 or more the window might fit without shrinking, and the height check below
    // would prove nothing.
    ASSERT_LT(available.height(), 850);
    fit_to_screen(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.width(), 520);
    // Equality, not a bound: a window shrunk further than needed fails too.
    EXPECT_EQ(window.frameGeometry().height(), available.height());
    EXPECT_TRUE(available.contains(window.frameGeometry()));
}

TEST(FitToScreen, AWindowThatFitsKeepsItsSizeAndPlace) {
    MD3CalculatorApp window;
    window.resize(520, 600);
    // For a top-level window move() places the frame, which is why the last check reads
    // frameGeometry().
    window.move(30, 40);
    fit_to_screen(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(520, 600));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(30, 40));
}
