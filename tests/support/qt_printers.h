#pragma once

// How the widget tests' failures print Qt values: as their text and numbers, not as the bytes of
// the object. Every widget test file sees these (the build includes this header first), so that
// googletest finds them wherever it prints a value.
#include <iosfwd>

class QByteArray;
class QChar;
class QColor;
class QFont;
class QMargins;
class QPoint;
class QPointF;
class QRect;
class QSize;
class QString;

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QChar& character, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QPointF& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
void PrintTo(const QMargins& margins, std::ostream* out);
void PrintTo(const QColor& color, std::ostream* out);
void PrintTo(const QFont& font, std::ostream* out);
