#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string_view>

// The calculator's plain functions work on UTF-8; the widgets hold QString.
namespace tavrin {

inline std::string_view utf8_view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

inline QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tavrin
