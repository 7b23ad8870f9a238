#pragma once

// File > "Export Graph...": the graph as shown, written as a PNG image (at 1, 2 or 4 times the
// screen's size), an SVG drawing or a PDF document. The format is the one of the typed extension
// (.png, .svg, .pdf, any letter case); a name without one of those gets the chosen filter's
// extension. An existing file is replaced only after the user agrees. A failure is shown with
// its reason, and leaves no file behind and the old one untouched.

#include <QString>
#include <functional>

#include "dialogs/dialogs.h"
#include "export/picture_file.h"

namespace qv {

FileDialogRequest ExportGraphRequest();

struct ExportTarget {
    QString path;
    PictureFormat format = PictureFormat::Png;
    double scale = 1;
};

// Where and how the picture goes for a typed name and the chosen filter of ExportGraphRequest.
ExportTarget ResolveExportTarget(const QString& typed, int filter);

enum class ExportOutcome { Cancelled, Saved, Failed };

ExportOutcome ExportGraph(Dialogs& dialogs, const GraphPicture& picture);

}  // namespace qv
