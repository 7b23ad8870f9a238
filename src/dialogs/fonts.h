#pragma once

// Fonts of the program's windows, the main window and the dialogs. Liberation Sans stands in for
// Arial and MS Sans Serif: it has Arial's metrics, so texts take the room the layout was drawn
// for. They live with the dialogs, the lowest layer that sets a font.

#include <QFont>

namespace qv {

QFont ControlFont();     // labels, fields and buttons: 8 points
QFont RowFont();         // function row labels and texts: 9.75 points
QFont PromptLineFont();  // the prompt line: 12 points bold

}  // namespace qv
