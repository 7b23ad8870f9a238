#pragma once

// The graph as shown, painted as vectors and fitted to the printable area of the page with its
// proportions kept, centred. The print dialog in front of it lives with the other dialogs.

#include <QString>

#include "export/picture_file.h"

class QPrinter;

namespace qv {

// Prints on a printer already set up; false with the reason when nothing could be printed.
bool PrintGraph(QPrinter& printer, const GraphPicture& picture, QString* reason);

}  // namespace qv
