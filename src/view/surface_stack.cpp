#include "view/surface_stack.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "view/bitblt.h"
#include "view/glyphs.h"

namespace qv {

namespace {

// Every copy covers the whole of picPlot's current size from the source's origin.
void CopyWhole(SurfaceStack& s, Canvas& destination, const Canvas& source, int x, int y, RasterOp op) {
    BitBlt(destination, x, y, s.picPlot.Width(), s.picPlot.Height(), source, 0, 0, op);
}

// d = a AND p over n pixels, two at a time in 64-bit words (the loop is bound by memory, and
// halving the operations makes a 3840 x 2000 composition about a fifth faster).
void AndRow(std::uint32_t* d, const std::uint32_t* a, const std::uint32_t* p, int n) {
    int x = 0;
    for (; x + 2 <= n; x += 2) {
        std::uint64_t left = 0, right = 0;
        std::memcpy(&left, a + x, sizeof left);
        std::memcpy(&right, p + x, sizeof right);
        left &= right;
        std::memcpy(d + x, &left, sizeof left);
    }
    if (x < n) d[x] = a[x] & p[x];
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
void ComposeDisplay(SurfaceStack& s, const QRect& area) {
    const int width = std::min({s.picPlot.DeviceWidth(), s.picAxes.DeviceWidth(), s.picDisplay.DeviceWidth()});
    const int height = std::min({s.picPlot.DeviceHeight(), s.picAxes.DeviceHeight(), s.picDisplay.DeviceHeight()});
    const QRect part = area.intersected(QRect(0, 0, width, height));
    if (part.isEmpty()) return;
    QImage& display = s.picDisplay.Image();
    const QImage& axes = s.picAxes.Image();
    const QImage& plot = s.picPlot.Image();
    // A plot just cleared to white leaves the axes as they are: copied, a third less to read.
    const bool plotBlank = s.picPlot.IsBlank();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(display.scanLine(y)) + part.left();
        const auto* a = reinterpret_cast<const std::uint32_t*>(axes.constScanLine(y)) + part.left();
        const auto* p = reinterpret_cast<const std::uint32_t*>(plot.constScanLine(y)) + part.left();
        if (plotBlank) {
            std::memcpy(d, a, static_cast<std::size_t>(part.width()) * sizeof *d);
        } else {
            AndRow(d, a, p, part.width());
        }
    }
    s.picDisplay.MarkChanged(part.left(), part.top(), part.right(), part.bottom());
}

void ComposeDisplay(SurfaceStack& s) {
    ComposeDisplay(s, QRect(0, 0, s.picDisplay.DeviceWidth(), s.picDisplay.DeviceHeight()));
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

namespace {

// A snapshot remembers that it holds picPlot as it was when its journal was reset; any other
// write to the snapshot makes it forget.
constexpr std::string_view kSnapshotTag = "picPlot";

void Save(SurfaceStack& s, Canvas& snapshot, int journal) {
    CopyWhole(s, snapshot, s.picPlot, 0, 0, RasterOp::SrcCopy);
    s.picPlot.ResetJournal(journal);
    snapshot.SetContentTag(std::string(kSnapshotTag));
}

// A snapshot put back where it was taken needs only the tiles drawn on since: a tool's preview
// per pointer move then costs its own pixels, not a copy of the whole graph.
void Restore(SurfaceStack& s, const Canvas& snapshot, int journal, std::int32_t dx, std::int32_t dy) {
    const bool inPlace = dx == 0 && dy == 0 && snapshot.HoldsContent(kSnapshotTag) &&
                         snapshot.DeviceWidth() == s.picPlot.DeviceWidth() &&
                         snapshot.DeviceHeight() == s.picPlot.DeviceHeight() && snapshot.Scale() == s.picPlot.Scale();
    const std::optional<std::vector<QRect>> tiles = inPlace ? s.picPlot.JournalRects(journal) : std::nullopt;
    if (tiles) {
        CopyTiles(s.picPlot, snapshot, *tiles);
    } else {
        CopyWhole(s, s.picPlot, snapshot, dx, dy, RasterOp::SrcCopy);
    }
    if (dx == 0 && dy == 0) s.picPlot.ResetJournal(journal);
}

}  // namespace

void SavePlot(SurfaceStack& s) { Save(s, s.picStorage, 0); }

void RestorePlot(SurfaceStack& s, std::int32_t dx, std::int32_t dy) { Restore(s, s.picStorage, 0, dx, dy); }

void SavePlotStage(SurfaceStack& s) { Save(s, s.picStorage2, 1); }

void RestorePlotStage(SurfaceStack& s, std::int32_t dx, std::int32_t dy) { Restore(s, s.picStorage2, 1, dx, dy); }

void DrawBoundArrow(SurfaceStack& s, std::int32_t x, std::int32_t y, std::string_view side) {
    const int tipRow = kArrowGlyphHeight / 2;
    if (side == "L" || side == "l") {
        s.picPlot.StampGlyph(Glyph::LeftArrow, x, y - tipRow);
    } else if (side == "R" || side == "r") {
        s.picPlot.StampGlyph(Glyph::RightArrow, x - (kArrowGlyphWidth - 1), y - tipRow);
    }
}

}  // namespace qv
