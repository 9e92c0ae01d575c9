/*
 * Turns the style sheet's colour constants into a complete palette and installs it for the
 * application and its tooltips. Two shades are derived here, the dimmed text by blending and the
 * placeholder by transparency; the rest are the constants themselves. One loop then fills the same
 * roles for all three colour groups.
 */
#include "app/light_palette.h"

#include <QApplication>
#include <QColor>
#include <QToolTip>

#include "style/md3_colours.h"

namespace {

// `from` moved by `share` of the way towards `to`.
QColor blend(const QColor& from, const QColor& to, double share) {
    // The cast cuts off the fraction, so adding 0.5 first rounds to the nearest value: from 0 to
    // 251 at 0.35 is 87.85, which becomes 88.35 and then 88. With a share between 0 and 1 the
    // result stays between a and b, and so within a colour's range.
    const auto channel = [share](int a, int b) {
        return static_cast<int>(a + (b - a) * share + 0.5);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

QPalette light_palette() {
    const QColor surface(tavrin::MD3_SURFACE);
    const QColor on_surface(tavrin::MD3_ON_SURFACE);
    const QColor container(tavrin::MD3_SURFACE_CONTAINER);
    const QColor hover(tavrin::MD3_SURFACE_HOVER);
    const QColor outline(tavrin::MD3_OUTLINE);
    const QColor primary(tavrin::MD3_PRIMARY);
    const QColor primary_pressed(tavrin::MD3_PRIMARY_PRESSED);
    const QColor on_primary(tavrin::MD3_ON_PRIMARY);
    // Text of what cannot be used now (a menu's Copy with nothing selected): set apart from the
    // rest, still readable on every background here (at least 4.5:1).
    const QColor dimmed = blend(on_surface, surface, 0.35);
    // What Qt makes of the text colour for a field's placeholder: the same colour at half strength.
    QColor placeholder = on_surface;
    // Alpha runs from 0 to 255, so this is about half. It is set on a copy, which leaves
    // on_surface opaque for the other roles.
    placeholder.setAlpha(128);

    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only WindowText, Text and ButtonText take this colour and so differ in the disabled
        // group; the other roles look the same in each group, and an inactive window looks like
        // the active one.
        const QColor& text = group == QPalette::Disabled ? dimmed : on_surface;
        palette.setColor(group, QPalette::Window, surface);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, surface);
        palette.setColor(group, QPalette::AlternateBase, container);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
        palette.setColor(group, QPalette::Button, container);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, on_primary);
        // Light, Midlight, Mid, Dark and Shadow are the shades that widget styles draw bevels and
        // frames with.
        palette.setColor(group, QPalette::Light, on_primary);
        palette.setColor(group, QPalette::Midlight, hover);
        palette.setColor(group, QPalette::Mid, outline);
        palette.setColor(group, QPalette::Dark, primary);
        palette.setColor(group, QPalette::Shadow, on_surface);
        palette.setColor(group, QPalette::Highlight, primary);
        palette.setColor(group, QPalette::HighlightedText, on_primary);
        palette.setColor(group, QPalette::Link, primary);
        palette.setColor(group, QPalette::LinkVisited, primary_pressed);
        // Qt draws tooltips from the inactive group, so setting these for the active group alone
        // would not reach them.
        palette.setColor(group, QPalette::ToolTipBase, container);
        palette.setColor(group, QPalette::ToolTipText, on_surface);
    }
    return palette;
}

void use_light_palette() {
    const QPalette palette = light_palette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
}
