#pragma once

#include <QString>

#include <string>
#include <string_view>

// The engines' plain functions work on UTF-8; the widgets hold QString. The one bridge between
// them.
namespace tavrin {

// A widget's text as UTF-8 (a lone surrogate becomes U+FFFD, as QString::toUtf8 makes it).
std::string to_utf8(const QString& text);

// An engine's UTF-8 text as a widget's text.
QString from_utf8(std::string_view text);

} // namespace tavrin
