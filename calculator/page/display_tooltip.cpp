#include "calculator/page/display_tooltip.h"

#include <QStringList>

namespace {

// Characters as a person counts them: a surrogate pair is one.
qsizetype character_count(const QString& text) {
    qsizetype count = 0;
    for (const QChar unit : text)
        count += unit.isLowSurrogate() ? 0 : 1;
    return count;
}

} // namespace

QString display_tooltip(const QString& text) {
    const qsizetype characters = character_count(text);
    if (characters > tooltip_length_limit)
        return QString::number(characters) + " characters, too many to show here";
    // Rich text, so that a text is never taken for markup, and lines broken only where they are
    // put: a line of digits has no space to wrap at.
    QStringList lines;
    QString line;
    int in_line = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        line += text[i];
        if (text[i].isHighSurrogate())
            continue;
        if (++in_line == tooltip_line_length) {
            lines << line.toHtmlEscaped();
            line.clear();
            in_line = 0;
        }
    }
    if (!line.isEmpty())
        lines << line.toHtmlEscaped();
    return "<p style=\"white-space:pre\">" + lines.join("<br>") + "</p>";
}
