#pragma once

class QWidget;

// Holds back the styling of a page's widgets until each is first polished, which happens when the
// page is first shown (or a widget on it first measured). Adding a page to a window with a style
// sheet sends every widget on it a style change, and buttons and combo boxes answer one by
// resolving their style-sheet rules, a combo box even by building its popup list: work and memory
// that a page the user has not opened yet does not need. Until its polish, a widget of the page
// takes no style change and no polish request; just before its polish it gets the one style
// change it was kept from. Call it on the page while the page is still empty: it watches every
// widget added to the page afterwards, and their children.
void style_when_shown(QWidget* page);
