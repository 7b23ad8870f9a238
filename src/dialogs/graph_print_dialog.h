#pragma once

// File > "Print..." (Ctrl+P): the system's print dialog, then the graph as shown. Printing to a
// PDF file, which the dialog offers on every system, needs no printer.

#include "dialogs/dialogs.h"
#include "export/picture_file.h"

class QWidget;

namespace qv {

enum class PrintOutcome { Cancelled, Printed, Failed };

// Opens the print dialog over `parent`; a failure is shown through `dialogs`.
PrintOutcome PrintGraphWithDialog(QWidget* parent, Dialogs& dialogs, const GraphPicture& picture);

}  // namespace qv
