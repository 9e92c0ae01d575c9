#include "app/screen_fit.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect fitted_geometry(QSize asked, QSize minimum, QRect available, QMargins frame, QPoint placed) {
    const QSize room = available.marginsRemoved(frame).size();
    const QSize size = asked.boundedTo(room).expandedTo(minimum);
    const QSize outer = QRect(QPoint(0, 0), size).marginsAdded(frame).size();
    // The frame's corner moved as little as needs be to bring the frame inside; where it is bigger
    // than the area, its top-left corner (the title bar) stays on the screen.
    const auto inside = [](int at, int length, int start, int room_length) {
        return std::max(start, std::min(at, start + room_length - length));
    };
    const QPoint corner(inside(placed.x(), outer.width(), available.x(), available.width()),
                        inside(placed.y(), outer.height(), available.y(), available.height()));
    return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

namespace {

// The frame as the platform reports it now. (A widget's own frame geometry can lag behind while
// the window manager is still framing the window.)
QMargins frame_of(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// While a window manager is still framing the window, the platform may report the frame of a
// window the frame is still smaller than.
bool plausible(const QMargins& frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

// Sizes and places the window as fitted_geometry says for the frame it has and the place of that
// frame's corner; true when that changed anything.
bool fit(QWidget& window, QSize asked, QPoint placed) {
    const QScreen* screen = window.screen();
    if (!screen)
        return false;
    const QRect geometry = fitted_geometry(asked, window.minimumSizeHint(),
                                           screen->availableGeometry(), frame_of(window), placed);
    if (geometry == window.geometry())
        return false;
    window.setGeometry(geometry);
    return true;
}

// Fits the shown window again on each change of its place or size, and each time it is exposed,
// until the window manager has framed it and the frame lies where it should. The platform window
// sees these: framing moves the platform window without moving the widget within its screen.
// After a few of them the window is left alone all the same: where no window manager draws a
// frame, or one will not have the window where it should be.
class RefitOnceFramed : public QObject {
  public:
    RefitOnceFramed(QWidget& window, QSize asked) : QObject(&window), window(window), asked(asked) {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!window.isVisible() ||
            (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize))
            return false;
        const QMargins frame = frame_of(window);
        if (!plausible(frame))
            return false;
        const QPoint corner = window.geometry().topLeft() - QPoint(frame.left(), frame.top());
        if ((!fit(window, asked, corner) && !frame.isNull()) || ++tries >= most_tries) {
            window.windowHandle()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    static constexpr int most_tries = 16;
    QWidget& window;
    QSize asked;
    int tries = 0;
};

} // namespace

void fit_to_screen(QWidget& window) {
    const QSize asked = window.size();
    // The platform's own window, so that a frame the platform knows before showing it counts, and
    // so that it can be watched.
    (void)window.winId();
    if (const QScreen* screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        const QMargins reported = frame_of(window);
        const QMargins frame = plausible(reported) ? reported : QMargins();
        const QSize room = available.marginsRemoved(frame).size();
        // A window that has to shrink starts centred across the area, at its top, rather than
        // where the window manager would put one of the size asked for.
        if (asked.width() > room.width() || asked.height() > room.height()) {
            const int width = std::min(asked.width(), room.width()) + frame.left() + frame.right();
            (void)fit(window, asked,
                      QPoint(available.x() + std::max(0, (available.width() - width) / 2),
                             available.y()));
        }
    }
    new RefitOnceFramed(window, asked);
}
