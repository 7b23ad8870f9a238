/*
 * Prints one picture on one page. It is scaled by a single factor so that it fits the printable
 * area, centred, and painted through a PainterSurface in its own logical pixels.
 */
#include "export/graph_print.h"

#include <QPainter>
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
    // For an area of 800 x 1000 and a picture of 400 x 300, the scale is min(2, 3.33) = 2 and the
    // offset is (0, 200).
    const double scale = std::min(area.width() / picture.width, area.height() / picture.height);
    painter.translate((area.width() - picture.width * scale) / 2, (area.height() - picture.height * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        // The surface is scoped so that it is gone before painter.end().
        PainterSurface surface(painter, picture.width, picture.height);
        picture.paint(surface);
    }
    if (!painter.end()) {
        *reason = QStringLiteral("the page could not be finished");
        return false;
    }
    return true;
}

}  // namespace qv
