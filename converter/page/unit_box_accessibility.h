#pragma once

namespace tavrin {

// Makes every combo box created afterwards (the converter's two unit boxes) appear to assistive
// technologies by its accessible name ("From unit", "To unit") with the chosen unit as its value,
// readable as its text too; its list's items are its children, the chosen one selected, and
// selecting another chooses that unit. Qt's own interface on Linux announces the chosen unit as
// the name, so two boxes on the same unit sound alike. Nothing drawn changes, and the list is
// made only when a client asks for it.
void install_unit_box_accessibility();

} // namespace tavrin
