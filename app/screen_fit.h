#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the size asked for goes so that its frame lies inside the screen's available
// area: the largest size inside that area up to the size asked for, no smaller than the layout's
// minimum, with the frame moved as little as needs be from where its top-left corner is now
// (`placed`) to lie inside the area (its top-left corner inside, where even the minimum is too
// big). `frame` is the window manager's frame around the window's contents. The result is the
// contents' geometry; all in device-independent pixels.
QRect fitted_geometry(QSize asked, QSize minimum, QRect available, QMargins frame, QPoint placed);

// Fits a top-level window that is about to be shown for the first time to the available area of
// its screen, at most at its present size: now, with the frame the platform knows of before the
// window is shown, and again once it is shown, when the window manager has drawn its real frame.
// After that the window is the user's to move and resize.
void fit_to_screen(QWidget& window);
