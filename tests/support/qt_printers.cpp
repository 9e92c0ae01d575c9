/*
 * Turns Qt values into the text that googletest puts in its failure messages. QString and
 * QByteArray go to one quoting routine; QChar, QColor and QFont become a QString first and so come
 * out quoted too, while the geometry types write their numbers bare. The overloads stand in the
 * global namespace beside the Qt types, where googletest's unqualified call finds them by
 * argument-dependent lookup.
 */
#include "qt_printers.h"

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <ostream>
#include <string_view>

namespace {

// UTF-8 text in double quotes, with quotes, backslashes and control characters escaped.
void print_quoted(std::string_view text, std::ostream& out) {
    constexpr char hex[] = "0123456789ABCDEF";
    out << '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as a control
        // character below 0x20; as unsigned char it is 195 and goes out unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (c == '\n')
            out << "\\n";
        else if (byte < 0x20 || byte == 0x7F)
            out << "\\x" << hex[byte >> 4] << hex[byte & 0xF];
        else
            out << c;
    }
    out << '"';
}

} // namespace

void PrintTo(const QString& text, std::ostream* out) {
    const QByteArray utf8 = text.toUtf8();
    // The explicit length keeps an embedded null character in the text, printed as \x00.
    print_quoted(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), *out);
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    print_quoted(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), *out);
}

void PrintTo(const QChar& character, std::ostream* out) {
    PrintTo(QString(character), out);
}

void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "QPoint(" << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QPointF& point, std::ostream* out) {
    *out << "QPointF(" << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QSize& size, std::ostream* out) {
    *out << "QSize(" << size.width() << ", " << size.height() << ')';
}

void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "QRect(" << rect.x() << ", " << rect.y() << ' ' << rect.width() << 'x' << rect.height()
         << ')';
}

void PrintTo(const QMargins& margins, std::ostream* out) {
    *out << "QMargins(" << margins.left() << ", " << margins.top() << ", " << margins.right()
         << ", " << margins.bottom() << ')';
}

void PrintTo(const QColor& color, std::ostream* out) {
    // HexArgb includes alpha, so colours that differ only in transparency print differently:
    // opaque red is "#ffff0000".
    PrintTo(color.name(QColor::HexArgb), out);
}

void PrintTo(const QFont& font, std::ostream* out) {
    PrintTo(font.toString(), out);
}
