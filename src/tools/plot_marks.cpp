#include "tools/plot_marks.h"

#include "expr/number_text.h"

namespace qv {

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

void DrawDot(Canvas& surface, MarkPixel at, int diameter) {
    surface.drawWidth = diameter;
    surface.PSet(at.x, at.y);
    surface.drawWidth = 1;
}

}  // namespace qv
