#include "export/graph_print.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "view/painter_surface.h"

namespace qv {

bool PrintGraph(QPrinter& printer, const GraphPicture& picture, QString* reason) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        *reason = QStringLiteral("the printer could not be started");
        return false;
    }
    // The painter's origin is the top-left corner of the printable area.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(area.width() / picture.width, area.height() / picture.height);
    painter.translate((area.width() - picture.width * scale) / 2, (area.height() - picture.height * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        PainterSurface surface(painter, picture.width, picture.height);
        picture.paint(surface);
    }
    if (!painter.end()) {
        *reason = QStringLiteral("the page could not be finished");
        return false;
    }
    return true;
}

PrintOutcome PrintGraphWithDialog(QWidget* parent, Dialogs& dialogs, const GraphPicture& picture) {
    QPrinter printer(QPrinter::HighResolution);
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
