/*
 * Converts between QString and UTF-8 by explicit byte counts, so a NUL inside the text does not
 * cut it short.
 */
#include "qt_text/qt_text.h"

#include <QByteArray>

#include <cstddef>

namespace tavrin {

std::string to_utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tavrin
