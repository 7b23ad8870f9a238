/*
 * Turns window coordinates into the whole pixels where tools put marks, and draws dots and labels
 * there. MarkablePixel first drops samples that have an error class or lie on or beyond the
 * window's bounds, then rounds the rest through RoundedPixel. DrawDot and DrawPointLabel both
 * widen the pen and draw with PSet, but only DrawDot sets the width back to 1.
 */
#include "tools/plot_marks.h"

#include "expr/number_text.h"

namespace qv {

// The comparisons are strict, so a point exactly on an edge (for example y equal to ymax) is
// outside, and a NaN coordinate fails every test.
bool StrictlyInside(const ViewWindow& w, double x, double y) {
    return w.xmin < x && x < w.xmax && w.ymin < y && y < w.ymax;
}

MarkPixel RoundedPixel(const ViewWindow& w, const Canvas& surface, double x, double y) {
    const PixelPoint p = WindowToPixel(w, surface.Width(), surface.Height(), x, y);
    return {static_cast<int>(RoundHalfEven(p.px)), static_cast<int>(RoundHalfEven(p.py))};
}

std::optional<MarkPixel> MarkablePixel(const ViewWindow& w, const Canvas& surface, const SlotPoint& p) {
    if (p.errorClass != ErrorClass::None || !StrictlyInside(w, p.x, p.y)) return std::nullopt;
    return RoundedPixel(w, surface, p.x, p.y);
}

std::string PointLabelText(PlotMode mode, double q, const SlotPoint& p) {
    constexpr std::string_view kLabelPattern = "0.0##";
    const std::string xy = FormatPattern(p.x, kLabelPattern) + "," + FormatPattern(p.y, kLabelPattern);
    if (mode == PlotMode::Rectangular) return "(" + xy + ")";
    return "(" + FormatPattern(q, kLabelPattern) + "," + xy + ")";
}

void DrawPointLabel(Canvas& surface, MarkPixel at, int lineWidth, const std::string& text) {
    surface.drawWidth = lineWidth + 3;
    surface.PSet(at.x, at.y);
    surface.currentX = at.x + 3;
    surface.currentY = at.y;
    surface.Print(text);
}

void DrawDot(Canvas& surface, MarkPixel at, int diameter) {
    surface.drawWidth = diameter;
    surface.PSet(at.x, at.y);
    surface.drawWidth = 1;
}

}  // namespace qv
