#pragma once

#include <QPalette>

// The application's palette, made from the style sheet's colours: the parts of the window that
// the sheet does not colour (a unit box's popup list, menus, tooltips, scroll bars, selected text)
// are light and readable whatever the system's theme is, as the rest of the window is.
QPalette light_palette();

// Gives the application, and its tooltips, which take a palette of their own, light_palette().
void use_light_palette();
