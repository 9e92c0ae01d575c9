#pragma once

#include <QColor>
#include <QPalette>

// A dark desktop theme as a system gives it to every program (the colours of qt6ct's "darker"
// scheme): what the window must stay light and readable under.
inline QPalette dark_system_palette() {
    QPalette dark(QColor("#373737"), QColor("#222020"));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, QColor("#dddddd"));
        dark.setColor(group, QPalette::Text, QColor("#dddddd"));
        dark.setColor(group, QPalette::ButtonText, QColor("#dddddd"));
        dark.setColor(group, QPalette::Base, QColor("#222020"));
        dark.setColor(group, QPalette::AlternateBase, QColor("#2c2c2c"));
        dark.setColor(group, QPalette::Highlight, QColor("#12608a"));
        dark.setColor(group, QPalette::HighlightedText, QColor("#f9f9f9"));
        dark.setColor(group, QPalette::ToolTipBase, QColor("#3f3f36"));
        dark.setColor(group, QPalette::ToolTipText, QColor("#f9f9f9"));
    }
    return dark;
}
