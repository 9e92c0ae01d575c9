/*
 * Holds the window's look as one raw string, which Qt parses only when the sheet is applied. Rules
 * with a `#Name` part match a widget by its objectName, so renaming the widget in code drops its
 * rule without a compile error. The QWidget rule sets the font family and text colour that the
 * more specific rules keep or override.
 */
#include "style/md3_style.h"

namespace tavrin {

// The declaration in md3_style.h gives this constant external linkage; a const at namespace scope
// would otherwise be local to this file. Input fields carry a transparent 2px border so that
// gaining focus changes its colour but not their size.
const char* const MD3_STYLE = R"(
QMainWindow {
    background-color: #FEF7FF;
}
QWidget {
    font-family: 'Segoe UI', Arial, sans-serif; color: #1D1B20;
}
QLabel#TitleLabel {
    font-size: 22px; font-weight: bold; padding: 10px; color: #1D1B20;
}
QPushButton#GridCard {
    background-color: #F3EDF7; border-radius: 12px;
    font-size: 12px; font-weight: bold; color: #6750A4;
}
QPushButton#GridCard:hover {
    background-color: #E8DEF8;
}
QPushButton#GridCard:pressed {
    background-color: #D0BCFF;
}
QPushButton#CalcBtn {
    background-color: #F3EDF7; border-radius: 8px;
    font-size: 16px; font-weight: bold; color: #1D1B20;
}
QPushButton#CalcBtn:hover {
    background-color: #E8DEF8;
}
QPushButton#CalcBtn:pressed {
    background-color: #D0BCFF;
}
QPushButton#CalcOpBtn {
    background-color: #6750A4; border-radius: 8px;
    font-size: 16px; font-weight: bold; color: #FFFFFF;
}
QPushButton#CalcOpBtn:hover {
    background-color: #7F67BE;
}
QPushButton#CalcOpBtn:pressed {
    background-color: #583B9E;
}
QPushButton#SciBtn {
    background-color: #D0BCFF; border-radius: 8px;
    font-size: 14px; font-weight: bold; color: #381E72;
}
QPushButton#SciBtn:hover {
    background-color: #E8DEF8;
}
QPushButton#SciBtn:pressed {
    background-color: #B69DF8;
}
QLineEdit#Display {
    background-color: #F3EDF7; border-radius: 16px;
    font-size: 32px; font-weight: bold; padding: 10px; color: #1D1B20;
}
QComboBox, QLineEdit#Input {
    background-color: #F3EDF7; border: 2px solid transparent;
    border-radius: 12px; padding: 10px; font-size: 16px; color: #1D1B20;
}
QComboBox:focus, QLineEdit#Input:focus {
    border: 2px solid #6750A4;
}
QComboBox::drop-down {
    border: none;
}
QLabel#ResultLabel {
    font-size: 26px; font-weight: bold; color: #6750A4;
}
QPushButton#BackBtn {
    background-color: transparent; font-size: 16px; font-weight: bold;
    color: #6750A4; text-align: left; border: none;
}
QPushButton#BackBtn:hover {
    color: #583B9E;
}
)";

} // namespace tavrin
