#include "calculator/page/calculator_display.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "calculator/page/display_accessible.h"
#include "calculator/page/display_tooltip.h"

namespace {

// A line edit keeps this many pixels between its contents rectangle and its text on either side.
constexpr int line_margin = 2;
// The characters measured first: more than any display shows of ordinary text.
constexpr int measured_prefix = 2048;
// The fade from the text into the mark, in pixels.
constexpr int fade_width = 16;
// One notch of the wheel scrolls a quarter of the characters in sight.
constexpr int characters_in_sight_per_step = 4;

const QString ellipsis = QStringLiteral("\u2026");

// A position that does not fall between the two halves of a surrogate pair.
int character_boundary(const QString& text, int position) {
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    if (position > 0 && position < text.size() && text[position].isLowSurrogate())
        --position;
    return position;
}

} // namespace

CalculatorDisplay::CalculatorDisplay(const QString& text, QWidget* parent)
    : QLineEdit(text, parent) {
    // The display's characters (digits, operators, π, √, ², the letters of its words) draw the
    // same laid out one by one as shaped, and a long text is laid out in far less time and memory.
    // Only the strategy is set here: the style sheet still gives the family, size and weight.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
    install_display_accessibility();
    connect(this, &QLineEdit::textChanged, this, [this] { measured = {}; });
}

QRect CalculatorDisplay::text_rect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins());
}

const CalculatorDisplay::Measure& CalculatorDisplay::measure(bool whole) const {
    if (measured.width >= 0 && (measured.whole || !whole))
        return measured;
    const QString& text = this->text();
    const QFontMetricsF metrics(font());
    if (!whole && text.size() > measured_prefix)
        measured = {metrics.horizontalAdvance(text.left(character_boundary(text, measured_prefix))),
                    false, text.isRightToLeft()};
    else
        measured = {metrics.horizontalAdvance(text), true, text.isRightToLeft()};
    return measured;
}

bool CalculatorDisplay::text_fits() const {
    if (text().isEmpty())
        return true;
    // The width a line edit gives its text, side bearings included, against the room it has.
    const QFontMetrics metrics = fontMetrics();
    const int bearings =
        1 + std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    const int room = text_rect().width() - 2 * line_margin;
    // Text beyond the part measured can only add width. (Only characters of next to no width
    // leave a long text's first part narrower than the display.)
    if (qRound(measure(false).width) + bearings > room)
        return false;
    return qRound(measure(true).width) + bearings <= room;
}

bool CalculatorDisplay::hides_left() const {
    return hidden_sides().left;
}

bool CalculatorDisplay::hides_right() const {
    return hidden_sides().right;
}

CalculatorDisplay::HiddenSides CalculatorDisplay::hidden_sides() const {
    if (text_fits())
        return {};
    const int length = static_cast<int>(text().size());
    const int caret = cursorPosition();
    const bool right_to_left = measure(false).right_to_left;
    const int left_end = right_to_left ? length : 0;
    const int right_end = right_to_left ? 0 : length;
    // An end that holds the caret is in sight (the line edit keeps its caret in view), so all
    // that is hidden lies at the other side. This is where the caret is after every key, and it
    // spares each paint looking up the edges' positions, which walks a long text's layout.
    if (caret == left_end)
        return {false, true};
    if (caret == right_end)
        return {true, false};
    const int at_left = position_at_left();
    const int at_right = position_at_right();
    // Text is hidden at an edge whose position is not the text's own first or last there (a text
    // of millions of pixels no longer maps each pixel to a position).
    const bool left = at_left != left_end;
    const bool right = at_right != right_end;
    if (left || right)
        return {left, right};
    // Less than a character is out of sight at both edges together: the line edit keeps the caret
    // in view, so what is hidden lies at the side away from it.
    const bool caret_at_left = (caret * 2 >= length) == right_to_left;
    return {!caret_at_left, caret_at_left};
}

bool CalculatorDisplay::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        // Made when asked for, so that no key press pays for it.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (text_fits()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), display_tooltip(text()), this);
        }
        return true;
    }
    case QEvent::FontChange:
    case QEvent::StyleChange:
        measured = {};
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void CalculatorDisplay::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const HiddenSides hidden = hidden_sides();
    if (!hidden.left && !hidden.right)
        return;
    QPainter painter(this);
    if (hidden.left)
        draw_mark(painter, true);
    if (hidden.right)
        draw_mark(painter, false);
}

void CalculatorDisplay::draw_mark(QPainter& painter, bool at_left) const {
    const QRect r = text_rect();
    const QFontMetrics metrics = fontMetrics();
    const int mark_width = metrics.horizontalAdvance(ellipsis) + line_margin;
    const QColor background = palette().color(QPalette::Base);

    // The line of text: a bottom-aligned line edit leaves one pixel below it.
    const int top = r.bottom() - metrics.height();
    const int height = metrics.height() + 1;
    // The ellipsis on the display's own background, and the text fading into it.
    const QRect solid = at_left ? QRect(r.left(), top, mark_width, height)
                                : QRect(r.right() + 1 - mark_width, top, mark_width, height);
    const QRect fade = at_left ? QRect(solid.right() + 1, top, fade_width, height)
                               : QRect(solid.left() - fade_width, top, fade_width, height);
    // One column a pixel wide at a time, each a little more opaque nearer the mark (a gradient
    // would be dithered, and stripe the glyphs it covers).
    for (int i = 0; i < fade_width; ++i) {
        QColor veil = background;
        veil.setAlpha((i + 1) * 255 / (fade_width + 1));
        const int column = at_left ? fade.right() - i : fade.left() + i;
        painter.fillRect(QRect(column, top, 1, height), veil);
    }
    painter.fillRect(solid, background);

    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int x = at_left ? solid.left() : solid.left() + line_margin;
    painter.drawText(QPoint(x, top + metrics.ascent()), ellipsis);
}

void CalculatorDisplay::wheelEvent(QWheelEvent* event) {
    if (text_fits()) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    wheel_rest += delta.x() != 0 ? delta.x() : delta.y();
    const int steps = wheel_rest / QWheelEvent::DefaultDeltasPerStep;
    wheel_rest -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) {
        const int in_sight = std::abs(position_at_right() - position_at_left());
        const int step = std::max(1, in_sight / characters_in_sight_per_step);
        // Turning the wheel away from oneself (or tilting it left) brings in the text at the left.
        scroll_by(-steps * step);
    }
    event->accept();
}

void CalculatorDisplay::scroll_by(int characters) {
    // The line edit scrolls to keep its caret in sight: the caret goes just beyond the edge the
    // text comes in from, and the text follows it. Positions grow to the right in a text written
    // left to right, to the left in one written right to left.
    const QString& whole = text();
    const int towards_end = measure(false).right_to_left ? -characters : characters;
    const int edge = characters < 0 ? position_at_left() : position_at_right();
    setCursorPosition(character_boundary(whole, edge + towards_end));
}

int CalculatorDisplay::position_at_left() const {
    const QRect r = text_rect();
    // (A line edit's cursorPositionAt only reads, though it is not declared const.)
    return const_cast<CalculatorDisplay*>(this)->cursorPositionAt(
        QPoint(r.left() + line_margin, r.center().y()));
}

int CalculatorDisplay::position_at_right() const {
    const QRect r = text_rect();
    return const_cast<CalculatorDisplay*>(this)->cursorPositionAt(
        QPoint(r.right() - line_margin, r.center().y()));
}

QRect CalculatorDisplay::character_rect(int offset) const {
    const QString& whole = text();
    if (offset < 0 || offset >= whole.size())
        return {};
    const int at_left = position_at_left();
    const int at_right = position_at_right();
    const int first = std::min(at_left, at_right);
    const int last = std::max(at_left, at_right);
    const int caret = cursorPosition();
    // Measured from the caret, which the line edit keeps in sight: only text in sight is measured,
    // however long the whole.
    if (offset < first || offset > last || std::abs(offset - caret) > last - first + 1)
        return {};
    const QFontMetrics metrics = fontMetrics();
    // A line edit's caret rectangle begins 5 pixels before the caret.
    const int caret_x = cursorRect().left() + 5;
    const int x = offset >= caret
                      ? caret_x + metrics.horizontalAdvance(whole.mid(caret, offset - caret))
                      : caret_x - metrics.horizontalAdvance(whole.mid(offset, caret - offset));
    const int length = whole[offset].isHighSurrogate() ? 2 : 1;
    return QRect(x, text_rect().bottom() - metrics.height(),
                 metrics.horizontalAdvance(whole.mid(offset, length)), metrics.height());
}
