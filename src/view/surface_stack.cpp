#include "view/surface_stack.h"

#include "view/bitblt.h"
#include "view/glyphs.h"

namespace qv {

namespace {

// Every copy covers the whole of picPlot's current size from the source's origin.
void CopyWhole(SurfaceStack& s, Canvas& destination, const Canvas& source, int x, int y, RasterOp op) {
    BitBlt(destination, x, y, s.picPlot.Width(), s.picPlot.Height(), source, 0, 0, op);
}

// MERGEPAINT then SRCAND with the same source: black ink lands, white leaves the destination.
void StampGlyph(Canvas& destination, const Canvas& glyph, int x, int y) {
    BitBlt(destination, x, y, glyph.Width(), glyph.Height(), glyph, 0, 0, RasterOp::MergePaint);
    BitBlt(destination, x, y, glyph.Width(), glyph.Height(), glyph, 0, 0, RasterOp::SrcAnd);
}

}  // namespace

SurfaceStack::SurfaceStack(int width, int height) {
    picPlot.drawMode = DrawMode::MaskPen;
    DrawPiGlyph(picPi);
    DrawLeftArrowGlyph(picLeftArrow);
    DrawRightArrowGlyph(picRightArrow);
    Resize(width, height);
}

void SurfaceStack::Resize(int width, int height) {
    for (Canvas* surface : {&picDisplay, &picAxes, &picPlot, &picStorage, &picStorage2}) {
        surface->Resize(width, height);
    }
}

void ComposeDisplay(SurfaceStack& s) {
    CopyWhole(s, s.picDisplay, s.picAxes, 0, 0, RasterOp::SrcCopy);
    CopyWhole(s, s.picDisplay, s.picPlot, 0, 0, RasterOp::MergePaint);
    CopyWhole(s, s.picDisplay, s.picPlot, 0, 0, RasterOp::SrcAnd);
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
        StampGlyph(s.picPlot, s.picLeftArrow, x, y - tipRow);
    } else if (side == "R" || side == "r") {
        StampGlyph(s.picPlot, s.picRightArrow, x - (kArrowGlyphWidth - 1), y - tipRow);
    }
}

}  // namespace qv
