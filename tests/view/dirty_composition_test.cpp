// Composing only the tiles drawn on since the last frame must show exactly what composing
// everything shows, and the area announced for repainting must hold every pixel that changed.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "view/axes.h"
#include "view/compositor.h"
#include "view/dirty_tiles.h"
#include "view/glyphs.h"
#include "view/surface_stack.h"

namespace qv {
namespace {

TEST(DirtyTiles, RectanglesJoinRunsAndRowsAndStayOnTheImage) {
    constexpr int T = DirtyTiles::kTile;
    struct Case {
        const char* name;
        std::function<void(DirtyTiles&)> mark;
        std::vector<QRect> rects;
    };
    const Case cases[] = {
        {"nothing", [](DirtyTiles&) {}, {}},
        {"all, cut at the image's edge", [](DirtyTiles& d) { d.MarkAll(); }, {QRect(0, 0, 100, 70)}},
        {"one pixel marks its tile", [](DirtyTiles& d) { d.Mark(T + 1, 2, T + 1, 2); }, {QRect(T, 0, T, T)}},
        {"a box over tile edges", [](DirtyTiles& d) { d.Mark(T - 1, T - 1, T, T); }, {QRect(0, 0, 2 * T, 2 * T)}},
        {"outside the image",
         [](DirtyTiles& d) {
             d.Mark(-50, -9, -1, 500);
             d.Mark(100, 0, 1LL << 40, 9);
         },
         {}},
        {"far off, reaching in",
         [](DirtyTiles& d) { d.Mark(-(1LL << 50), 69, 1LL << 50, 1LL << 50); },
         {QRect(0, 2 * T, 100, 70 - 2 * T)}},
        {"two runs in one row, then one below",
         [](DirtyTiles& d) {
             d.Mark(0, 0, 0, 0);
             d.Mark(99, 0, 99, 0);
             d.Mark(99, T, 99, T);
         },
         {QRect(0, 0, T, T), QRect(3 * T, 0, 100 - 3 * T, T), QRect(3 * T, T, 100 - 3 * T, T)}},
        {"rows with the same runs join", [](DirtyTiles& d) { d.Mark(T, 0, 2LL * T, 69); }, {QRect(T, 0, 2 * T, 70)}},
    };
    for (const Case& c : cases) {
        DirtyTiles d;
        d.Resize(100, 70);
        d.Clear();
        c.mark(d);
        EXPECT_EQ(d.Any(), !c.rects.empty()) << c.name;
        std::vector<QRect> rects = d.Rects();
        QRegion got, want;
        for (const QRect& r : rects) got += r;
        for (const QRect& r : c.rects) want += r;
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(rects.size(), c.rects.size()) << c.name;
    }
}

// A finer grid marks its own smaller tiles; marks on another grid cannot be told tile by tile,
// so merging them marks everything.
TEST(DirtyTiles, AFinerGridMarksSmallerTilesAndMergesAnotherGridWhole) {
    DirtyTiles fine(8), coarse;
    fine.Resize(100, 70);
    coarse.Resize(100, 70);
    fine.Clear();
    coarse.Clear();
    fine.Mark(9, 9, 17, 9);
    EXPECT_EQ(fine.Rects(), std::vector<QRect>{QRect(8, 8, 16, 8)});
    coarse.Mark(0, 0, 0, 0);
    fine.Merge(coarse);
    EXPECT_TRUE(fine.All());
    EXPECT_EQ(fine.Rects(), std::vector<QRect>{QRect(0, 0, 100, 70)});
}

QImage FullComposition(const SurfaceStack& s) {
    QImage expected = s.picAxes.Image().copy();
    const QImage& plot = s.picPlot.Image();
    for (int y = 0; y < expected.height(); ++y) {
        auto* e = reinterpret_cast<std::uint32_t*>(expected.scanLine(y));
        const auto* p = reinterpret_cast<const std::uint32_t*>(plot.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) e[x] &= p[x];
    }
    return expected;
}

// The device pixels that differ between two images of one size lie within `area` (logical).
bool ChangesWithin(const QImage& before, const QImage& after, const QRegion& area, double scale) {
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            const QPoint logical(static_cast<int>(x / scale), static_cast<int>(y / scale));
            if (!area.contains(logical)) return false;
        }
    }
    return true;
}

struct Step {
    const char* name;
    std::function<void(SurfaceStack&)> draw;
};

// What a session does to the two shown surfaces: axes, curves of every pen, dots, circles, text,
// glyphs, lines from far away, a tool preview drawn and wiped, a pan's shifted restore, a clear.
std::vector<Step> Session() {
    return {
        {"axes",
         [](SurfaceStack& s) {
             Evaluator evaluator;
             DrawAxes(s, ViewWindow{-5, 5, -3, 3}, GridSettings{}, GridMenu{true, true, false}, evaluator);
         }},
        {"curve",
         [](SurfaceStack& s) {
             s.picPlot.foreColor = 0x0000FF;
             s.picPlot.drawWidth = 2;
             s.picPlot.currentX = 0;
             s.picPlot.currentY = 40;
             for (int x = 1; x < 200; x += 3) s.picPlot.LineTo(x, 40 + 30 * ((x / 3) % 7 - 3) / 3.0);
         }},
        {"dots and a wide dot",
         [](SurfaceStack& s) {
             s.picPlot.drawWidth = 1;
             s.picPlot.PSet(150, 10);
             s.picPlot.PSet(199, 119);
             s.picPlot.drawWidth = 5;
             s.picPlot.PSet(0, 0);
         }},
        {"snapshot", [](SurfaceStack& s) { SavePlot(s); }},
        {"preview drawn",
         [](SurfaceStack& s) {
             s.picPlot.foreColor = 0x00C000;
             s.picPlot.drawWidth = 1;
             s.picPlot.drawStyle = DrawStyle::Dotted;
             s.picPlot.Line(120, -1e12, 120, 1e12);
             s.picPlot.drawStyle = DrawStyle::Solid;
             s.picPlot.Circle(120, 60, 25);
             s.picPlot.Circle(-1e9, 60, 1e9 + 130);
         }},
        {"preview wiped", [](SurfaceStack& s) { RestorePlot(s, 0, 0); }},
        {"label and arrow",
         [](SurfaceStack& s) {
             s.picPlot.foreColor = 0;
             s.picPlot.currentX = 60;
             s.picPlot.currentY = 90;
             s.picPlot.Print("x = 2.5");
             DrawBoundArrow(s, 30, 100, "L");
             s.picPlot.StampGlyph(Glyph::Pi, 190, 110);
         }},
        {"pan restore",
         [](SurfaceStack& s) {
             SavePlot(s);
             s.picPlot.Cls();
             RestorePlot(s, 37, -11);
         }},
        {"nothing drawn", [](SurfaceStack&) {}},
        {"cleared", [](SurfaceStack& s) { s.picPlot.Cls(); }},
    };
}

TEST(DirtyComposition, ShowsWhatAFullCompositionShowsAfterEveryStep) {
    for (double scale : {1.0, 1.5, 2.0}) {
        SurfaceStack s(200, 120, scale);
        Compositor compositor(s);
        QRegion announced;
        QObject::connect(&compositor, &Compositor::Composed, [&](const QRegion& area) { announced = area; });
        compositor.ComposeNow();
        for (const Step& step : Session()) {
            const QImage before = s.picDisplay.Image().copy();
            step.draw(s);
            compositor.ComposeNow();
            const std::string where = std::string(step.name) + " at " + std::to_string(scale);
            ASSERT_EQ(s.picDisplay.Image(), FullComposition(s)) << where;
            EXPECT_TRUE(ChangesWithin(before, s.picDisplay.Image(), announced, scale)) << where;
        }
    }
}

// A tool preview drawn and wiped within one frame shows nothing of it, and composes only the
// tiles it touched.
TEST(DirtyComposition, APreviewWipedWithinAFrameComposesOnlyItsTiles) {
    SurfaceStack s(400, 300);
    Compositor compositor(s);
    compositor.ComposeNow();
    SavePlot(s);
    QRegion announced;
    QObject::connect(&compositor, &Compositor::Composed, [&](const QRegion& area) { announced = area; });
    s.picPlot.Line(10, 10, 20, 20);
    compositor.ComposeNow();
    EXPECT_EQ(announced, QRegion(0, 0, DirtyTiles::kTile, DirtyTiles::kTile));
    RestorePlot(s, 0, 0);
    compositor.ComposeNow();
    // The snapshot goes back only where the preview drew.
    EXPECT_EQ(announced, QRegion(0, 0, DirtyTiles::kTile, DirtyTiles::kTile));
    EXPECT_EQ(s.picDisplay.Image(), FullComposition(s));
    RestorePlot(s, 3, 0);
    compositor.ComposeNow();
    EXPECT_EQ(announced, QRegion(0, 0, 400, 300));  // shifted, it is a whole change
    EXPECT_EQ(s.picDisplay.Image(), FullComposition(s));
}

// Long slanted lines (a tangent across the graph) mark only the tiles along them; every pixel
// they draw must still be in a marked tile: the snapshot put back, or a clear, leaves nothing
// of them, whatever the pen, the dots and the scale.
TEST(DirtyComposition, LongSlantedLinesAreWipedWholeByTheTilesAlongThem) {
    std::mt19937 random(17);
    const auto any = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (const double scale : {1.0, 1.5, 2.0}) {
        SurfaceStack s(400, 300, scale);
        s.picPlot.Cls();
        const QImage blank = s.picPlot.Image().copy();
        s.picPlot.foreColor = 0x0000FF;
        s.picPlot.Line(0, 0, 399, 299);
        SavePlot(s);
        const QImage saved = s.picPlot.Image().copy();
        for (int line = 0; line < 150; ++line) {
            s.picPlot.drawWidth = any(1, 5);
            s.picPlot.drawStyle = any(0, 2) == 0 ? DrawStyle::Dotted : DrawStyle::Solid;
            s.picPlot.foreColor = 0x00C000;
            s.picPlot.Line(any(-200, 600), any(-200, 500), any(-200, 600), any(-200, 500));
            if (line % 3 != 0) continue;
            RestorePlot(s, 0, 0);
            ASSERT_EQ(s.picPlot.Image(), saved) << "scale " << scale << ", line " << line;
        }
        s.picPlot.Cls();
        EXPECT_EQ(s.picPlot.Image(), blank) << "scale " << scale;
    }
}

}  // namespace
}  // namespace qv
