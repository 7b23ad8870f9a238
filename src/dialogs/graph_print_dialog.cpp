/*
 * Shows the system print dialog over a high-resolution printer and prints the graph once the user
 * accepts. A failure is reported through Dialogs with the reason PrintGraph gives.
 */
#include "dialogs/graph_print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "export/graph_print.h"

namespace qv {

PrintOutcome PrintGraphWithDialog(QWidget* parent, Dialogs& dialogs, const GraphPicture& picture) {
    QPrinter printer(QPrinter::HighResolution);
    // A picture wider than it is tall starts in landscape, and a square one in portrait; the user
    // may still change this in the dialog.
    printer.setPageOrientation(picture.width > picture.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Graph"));
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
    QString reason;
    if (PrintGraph(printer, picture, &reason)) return PrintOutcome::Printed;
    dialogs.ShowMessage({QStringLiteral("The graph could not be printed:\n") + reason, ProductName(), MessageIcon::Warning,
                         MessageButtons::Ok});
    return PrintOutcome::Failed;
}

}  // namespace qv
