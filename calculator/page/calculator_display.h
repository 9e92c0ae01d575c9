#pragma once

#include <QLineEdit>
#include <QRect>

class QPaintEvent;
class QWheelEvent;

// The calculator's display: a read-only line edit that shows when its text is wider than it is.
// A text that fits is drawn exactly as a plain line edit draws it. One that does not fit shows an
// ellipsis, faded into the display's own background, at each side where text is hidden; the wheel
// scrolls it (dragging scrolls it too, as a line edit's selection does), and its tooltip holds
// the whole text. The text itself, as the accessible text and the clipboard get it, is always
// whole. What the keys do and which part of a text is shown after them is the page's business.
class CalculatorDisplay : public QLineEdit {
    Q_OBJECT

  public:
    explicit CalculatorDisplay(const QString& text, QWidget* parent = nullptr);

    // Whether the whole text fits between the display's paddings, as the line edit lays it out.
    bool text_fits() const;
    // Whether text is out of sight beyond the left or the right edge (neither when it fits), as
    // it was last drawn: a line edit works out which part of its text to show when it draws it.
    // (The start of a text is at the left, unless it is written right to left.)
    bool hides_left() const;
    bool hides_right() const;
    // The rectangle the text is drawn in, in the display's own coordinates.
    QRect text_rect() const;
    // Where a character in sight is drawn, in the display's own coordinates; an empty rectangle
    // for one out of sight.
    QRect character_rect(int offset) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct HiddenSides {
        bool left = false;
        bool right = false;
    };
    // The natural width of the text, or of as much of it as is measured: a huge text is judged
    // by its first characters, which are wider than the display, and costs no more than a long
    // one. Kept until the text or the font changes.
    struct Measure {
        qreal width = -1;
        bool whole = false;
        bool right_to_left = false;
    };
    const Measure& measure(bool whole) const;
    HiddenSides hidden_sides() const;
    void draw_mark(QPainter& painter, bool at_left) const;
    // Scrolls by this many characters, to the right (text comes in from the right) if positive.
    void scroll_by(int characters);
    // The text positions at the left and right edges of the text rectangle.
    int position_at_left() const;
    int position_at_right() const;

    mutable Measure measured;
    int wheel_rest = 0; // the part of a wheel turn too small for a step yet
};
