#include "view/surface_stack.h"

#include <algorithm>

#include "view/bitblt.h"
#include "view/glyphs.h"

namespace qv {

namespace {

// Every copy covers the whole of picPlot's current size from the source's origin.
void CopyWhole(SurfaceStack& s, Canvas& destination, const Canvas& source, int x, int y, RasterOp op) {
    BitBlt(destination, x, y, s.picPlot.Width(), s.picPlot.Height(), source, 0, 0, op);
}

}  // namespace

SurfaceStack::SurfaceStack(int width, int height, double scale) {
    picPlot.drawMode = DrawMode::MaskPen;
    for (Canvas* logged : {&picAxes, &picPlot, &picStorage, &picStorage2}) logged->KeepLog();
    Resize(width, height, scale);
}

void SurfaceStack::Resize(int width, int height) { Resize(width, height, picPlot.Scale()); }

void SurfaceStack::Resize(int width, int height, double scale) {
    for (Canvas* surface : {&picDisplay, &picAxes, &picPlot, &picStorage, &picStorage2}) {
        surface->Resize(width, height, scale);
    }
}

// SRCCOPY of the axes, then MERGEPAINT and SRCAND of the plot: (axes OR NOT plot) AND plot,
// which is axes AND plot. One pass gives the same pixels as the three transfers.
void ComposeDisplay(SurfaceStack& s) {
    const int width = std::min({s.picPlot.DeviceWidth(), s.picAxes.DeviceWidth(), s.picDisplay.DeviceWidth()});
    const int height = std::min({s.picPlot.DeviceHeight(), s.picAxes.DeviceHeight(), s.picDisplay.DeviceHeight()});
    QImage& display = s.picDisplay.Image();
    const QImage& axes = s.picAxes.Image();
    const QImage& plot = s.picPlot.Image();
    for (int y = 0; y < height; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(display.scanLine(y));
        const auto* a = reinterpret_cast<const std::uint32_t*>(axes.constScanLine(y));
        const auto* p = reinterpret_cast<const std::uint32_t*>(plot.constScanLine(y));
        for (int x = 0; x < width; ++x) d[x] = a[x] & p[x];
    }
    s.picDisplay.MarkChanged();
}

void PaintDisplay(LogTarget& target, const SurfaceStack& s) {
    Surface& drawing = target.Drawing();
    drawing.backColor = 0xFFFFFF;
    drawing.Cls();
    if (!s.picAxes.Log().Complete() || !s.picPlot.Log().Complete()) {
        target.DrawImage(s.picDisplay.Image());
        return;
    }
    s.picAxes.Log().Replay(target);
    s.picPlot.Log().Replay(target);
}

void SavePlot(SurfaceStack& s) { CopyWhole(s, s.picStorage, s.picPlot, 0, 0, RasterOp::SrcCopy); }

void RestorePlot(SurfaceStack& s, std::int32_t dx, std::int32_t dy) {
    CopyWhole(s, s.picPlot, s.picStorage, dx, dy, RasterOp::SrcCopy);
}

void SavePlotStage(SurfaceStack& s) { CopyWhole(s, s.picStorage2, s.picPlot, 0, 0, RasterOp::SrcCopy); }

void RestorePlotStage(SurfaceStack& s, std::int32_t dx, std::int32_t dy) {
    CopyWhole(s, s.picPlot, s.picStorage2, dx, dy, RasterOp::SrcCopy);
}

void DrawBoundArrow(SurfaceStack& s, std::int32_t x, std::int32_t y, std::string_view side) {
    const int tipRow = kArrowGlyphHeight / 2;
    if (side == "L" || side == "l") {
        s.picPlot.StampGlyph(Glyph::LeftArrow, x, y - tipRow);
    } else if (side == "R" || side == "r") {
        s.picPlot.StampGlyph(Glyph::RightArrow, x - (kArrowGlyphWidth - 1), y - tipRow);
    }
}

}  // namespace qv
