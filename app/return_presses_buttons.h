#pragma once

class QWidget;

// Makes Return and Enter press the focused button of this window (a key, a card, "← Back",
// "Convert") as Space does: down while the key is held, clicked as it is released. Qt presses a
// push button on Return only in a dialog; a keyboard user expects it everywhere. Keys sent to any
// other widget (the value field, the unit boxes) keep their own meaning.
void press_buttons_with_return(QWidget* window);
