#pragma once

#include <QString>

// The tooltip of a display text too wide to see whole: the text, in lines of
// `tooltip_line_length` characters, or, for a text of more than `tooltip_length_limit`
// characters, how many it has. (A tooltip lays out all it holds each time it opens; a longer one
// would take a noticeable while to appear, and be taller than a screen.)
inline constexpr int tooltip_line_length = 50;
inline constexpr int tooltip_length_limit = 2000;

QString display_tooltip(const QString& text);
