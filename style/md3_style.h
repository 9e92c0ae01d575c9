#pragma once

namespace tavrin {

// The one style sheet of the window: a Material Design 3 look, applied to the main window.
extern const char* const MD3_STYLE;

} // namespace tavrin
