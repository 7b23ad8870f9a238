#pragma once

// File > "Print..." (Ctrl+P): the system's print dialog, then the graph as shown, painted as
// vectors and fitted to the printable area of the page with its proportions kept, centred.
// Printing to a PDF file, which the dialog offers on every system, needs no printer.

#include <QString>

#include "app/dialogs.h"
#include "export/picture_file.h"

class QPrinter;
class QWidget;

namespace qv {

// Prints on a printer already set up; false with the reason when nothing could be printed.
bool PrintGraph(QPrinter& printer, const GraphPicture& picture, QString* reason);

enum class PrintOutcome { Cancelled, Printed, Failed };

// Opens the print dialog over `parent`; a failure is shown through `dialogs`.
PrintOutcome PrintGraphWithDialog(QWidget* parent, Dialogs& dialogs, const GraphPicture& picture);

}  // namespace qv
