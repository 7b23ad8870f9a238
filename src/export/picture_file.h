#pragma once

// Writes a picture of the graph as a PNG image, an SVG drawing or a PDF document. The picture is
// painted by the caller on a painter back end in the graph's logical pixels; vector files hold
// its lines, dots, circles and text as paths and text. The file is written beside its place and
// renamed over it, so a failure leaves no partial file and an existing file untouched.

#include <QString>
#include <functional>
#include <optional>

namespace qv {

class PainterSurface;

enum class PictureFormat { Png, Svg, Pdf };

// A graph to be written or printed: its logical size and how to paint it, background first.
struct GraphPicture {
    int width = 1, height = 1;
    std::function<void(PainterSurface&)> paint;
};

// The format named by a path's extension (".png", ".svg", ".pdf", any letter case).
std::optional<PictureFormat> PictureFormatOf(const QString& path);
QString ExtensionOf(PictureFormat format);  // "png", "svg", "pdf"

struct PictureRequest {
    QString path;
    PictureFormat format = PictureFormat::Png;
    int width = 1, height = 1;  // the graph in logical pixels
    // Everything is drawn this many times larger: an image of scale x width by scale x height
    // pixels, or a page that many times the graph's size at 96 pixels per inch.
    double scale = 1;
    // Paints the whole picture, background first.
    std::function<void(PainterSurface&)> paint;
};

// False with the reason when the file could not be written.
bool WritePicture(const PictureRequest& request, QString* reason);

}  // namespace qv
