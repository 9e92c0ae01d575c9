#pragma once

#include <QAccessible>

class QWidget;

// Gives a widget the accessible role a screen reader should present it by, in place of the one
// Qt gives its class: a page of the window as a panel named by its title, so that entering it
// says where the user is, and the page stack as a plain container, which a screen reader passes
// over in silence (as a layered pane it would be spoken at start-up). The widget keeps its
// accessible name, description and children. Call it before the widget is shown.
void set_accessible_role(QWidget* widget, QAccessible::Role role);
