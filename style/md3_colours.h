#pragma once

namespace tavrin {

// The style sheet's colours that the window's palette takes, so that what the sheet does not
// colour (popup lists, menus, tooltips, scroll bars, selected text) goes with what it does. Each
// is written out in MD3_STYLE as well, which is a plain text; the tests hold the two together.
inline constexpr const char* MD3_SURFACE = "#FEF7FF";           // the window's background
inline constexpr const char* MD3_ON_SURFACE = "#1D1B20";        // default text
inline constexpr const char* MD3_SURFACE_CONTAINER = "#F3EDF7"; // fill of keys, cards and fields
inline constexpr const char* MD3_SURFACE_HOVER = "#E8DEF8";     // fill under the mouse
inline constexpr const char* MD3_OUTLINE = "#D0BCFF";           // fill of pressed keys
inline constexpr const char* MD3_PRIMARY = "#6750A4";           // accent, focus border
inline constexpr const char* MD3_PRIMARY_PRESSED = "#583B9E";   // pressed accent
inline constexpr const char* MD3_ON_PRIMARY = "#FFFFFF";        // text on the accent

// Every one of the colours above, for whoever has to go through them all.
inline constexpr const char* MD3_PALETTE_COLOURS[] = {
    MD3_SURFACE, MD3_ON_SURFACE, MD3_SURFACE_CONTAINER, MD3_SURFACE_HOVER,
    MD3_OUTLINE, MD3_PRIMARY,    MD3_PRIMARY_PRESSED,   MD3_ON_PRIMARY};

} // namespace tavrin
