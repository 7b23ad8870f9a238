/*
 * Tests the BitBlt raster operations and SurfaceStack, whose five equal-size canvases split the
 * work: picAxes and picPlot are drawn separately, ComposeDisplay combines them into picDisplay,
 * and SavePlot/RestorePlot and SavePlotStage/RestorePlotStage take and put back copies of picPlot,
 * optionally shifted. Colours are BGR values, so combining them bitwise can be checked by hand,
 * and DrawBoundArrow is checked by the exact black pixels it leaves on picPlot.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "surface_test_util.h"
#include "view/bitblt.h"
#include "view/glyphs.h"
#include "view/surface_stack.h"

namespace qv {
namespace {

// BGR order puts red in the low byte, which is why kRed is 0x0000FF.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kMajorGrid = 0xC0C0C0;

// backColor goes back to white afterwards so a later Cls on the same canvas clears to white; the
// shifted-restore test relies on that.
void Fill(Canvas& c, std::uint32_t colour) {
    c.backColor = colour;
    c.Cls();
    c.backColor = kWhite;
}

TEST(BitBlt, RasterOpsCombineBgrColoursBitwise) {
    struct Case { RasterOp op; std::uint32_t destination, source, result; };
    // Worked: NOT 0x0000FF is 0xFFFF00, OR 0x0000C0 gives 0xFFFFC0; 0xC0C0C0 AND 0x0000FF gives
    // 0x0000C0.
    const Case cases[] = {
        {RasterOp::SrcCopy, 0x123456, 0xABCDEF, 0xABCDEF},
        {RasterOp::MergePaint, 0x0000C0, 0xFFFFFF, 0x0000C0},  // white source leaves the destination
        {RasterOp::MergePaint, 0x0000C0, 0x0000FF, 0xFFFFC0},  // destination OR NOT source
        {RasterOp::SrcAnd, 0xC0C0C0, 0x0000FF, 0x0000C0},
    };
    for (const auto& k : cases) {
        Canvas destination(2, 2), source(2, 2);
        Fill(destination, k.destination);
        Fill(source, k.source);
        BitBlt(destination, 0, 0, 2, 2, source, 0, 0, k.op);
        // The op is streamed in hex so a failure names the case that broke.
        EXPECT_EQ(destination.Point(1, 1), k.result) << std::hex << static_cast<std::uint32_t>(k.op);
        // Point compares colour only, so the alpha byte of the underlying image is checked
        // separately.
        EXPECT_EQ(destination.Image().pixel(1, 1) >> 24, 0xFFu);  // the image stays opaque
    }
}

TEST(BitBlt, PixelsOutsideEitherSurfaceAreDropped) {
    Canvas destination(10, 10), source(4, 4);
    Fill(source, kRed);
    // Columns 8 to 11 keep only 8 and 9 on a width of 10, and rows -2 to 1 keep only 0 and 1, so
    // four pixels land, taken from source rows 2 and 3.
    BitBlt(destination, 8, -2, 4, 4, source, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(test::CountPixels(destination, kRed), 2 * 2);
    EXPECT_EQ(destination.Point(8, 0), kRed);
    EXPECT_EQ(destination.Point(9, 1), kRed);
    // A rectangle larger than the source copies only what the source has.
    Canvas second(10, 10);
    // Starting at source (2, 2) leaves a 2 by 2 corner of the 4 by 4 source to copy.
    BitBlt(second, 0, 0, 10, 10, source, 2, 2, RasterOp::SrcCopy);
    EXPECT_EQ(test::CountPixels(second, kRed), 2 * 2);
    // The count must stay at the four pixels from the previous copy.
    BitBlt(second, 1 << 30, 0, 10, 10, source, 0, 0, RasterOp::SrcCopy);  // nothing, no overflow
    EXPECT_EQ(test::CountPixels(second, kRed), 2 * 2);
}

TEST(SurfaceStack, AllFiveSurfacesShareOneSizeAndPlotMasks) {
    SurfaceStack s(120, 80);
    for (const Canvas* c : {&s.picDisplay, &s.picAxes, &s.picPlot, &s.picStorage, &s.picStorage2}) {
        EXPECT_EQ(c->Width(), 120);
        EXPECT_EQ(c->Height(), 80);
    }
    // Only picPlot masks what is under it; the axes overwrite.
    EXPECT_EQ(s.picPlot.drawMode, DrawMode::MaskPen);
    EXPECT_EQ(s.picAxes.drawMode, DrawMode::CopyPen);
    // After Resize every surface takes the new size; the last one is checked as a sample.
    s.Resize(30, 20);
    EXPECT_EQ(s.picStorage2.Width(), 30);
}

TEST(SurfaceStack, ComposedPixelIsAxesAndPlot) {
    SurfaceStack s(60, 40);
    s.picAxes.foreColor = kMajorGrid;
    s.picAxes.Line(0, 20, 60, 20);
    s.picAxes.foreColor = kBlack;
    s.picAxes.Line(0, 30, 60, 30);
    s.picPlot.foreColor = kRed;
    s.picPlot.Line(10, 0, 10, 40);
    ComposeDisplay(s);
    // Worked: 0x0000FF AND 0xC0C0C0 is 0x0000C0.
    EXPECT_EQ(s.picDisplay.Point(10, 20), 0x0000C0u);  // red over the grey grid line
    EXPECT_EQ(s.picDisplay.Point(10, 5), kRed);        // red over white
    EXPECT_EQ(s.picDisplay.Point(10, 30), kBlack);     // the axis stays black
    EXPECT_EQ(s.picDisplay.Point(30, 20), kMajorGrid);  // white plot is transparent
    EXPECT_EQ(s.picDisplay.Point(30, 5), kWhite);
}

TEST(SurfaceStack, BoundArrowWithAnUnknownSideDrawsNothing) {
    SurfaceStack s(200, 100);
    s.picPlot.foreColor = kRed;
    s.picPlot.Line(90, 50, 110, 50);
    // copy() detaches the snapshot from later drawing on picPlot.
    const QImage before = s.picPlot.Image().copy();
    // Only a single L or R, in either case, is a known side; these cover another letter, empty,
    // doubled, a word and a leading space.
    for (const char* side : {"x", "", "LL", "left", " R"}) {
        DrawBoundArrow(s, 100, 50, side);
        EXPECT_EQ(s.picPlot.Image(), before) << '"' << side << '"';
    }
}

TEST(SurfaceStack, BoundArrowTipLandsOnThePoint) {
    struct Case { const char* side; int insideX, outsideX; };
    // "L" puts the triangle to the right of the point, "R" to the left.
    for (const auto& k : {Case{"L", 106, 99}, Case{"l", 106, 99}, Case{"R", 94, 101}, Case{"r", 94, 101}}) {
        SurfaceStack s(200, 100);
        s.picPlot.foreColor = kRed;
        s.picPlot.Line(80, 50, 120, 50);
        DrawBoundArrow(s, 100, 50, k.side);
        // 7 by 7 black pixels in all: the tip sits on the point, base corners six rows above and
        // below it at insideX.
        EXPECT_EQ(s.picPlot.Point(100, 50), kBlack) << k.side;
        EXPECT_EQ(s.picPlot.Point(k.insideX, 44), kBlack) << k.side;   // base corners, six rows up
        EXPECT_EQ(s.picPlot.Point(k.insideX, 56), kBlack) << k.side;   // and down
        EXPECT_EQ(s.picPlot.Point(k.insideX, 43), kWhite) << k.side;
        // outsideX is one pixel past the tip on the far side, where the red line must survive.
        EXPECT_EQ(s.picPlot.Point(k.outsideX, 50), kRed) << k.side;    // the glyph's white is transparent
        EXPECT_EQ(test::CountPixels(s.picPlot, kBlack), 7 * 7) << k.side;
    }
}

TEST(SurfaceStack, RestorePlotShiftedLeavesTheUncoveredBandAsItWas) {
    SurfaceStack s(100, 80);
    Fill(s.picPlot, kRed);
    SavePlot(s);
    s.picPlot.Cls();
    // The snapshot moves 15 right and 10 up, so columns below 15 and the bottom 10 rows keep the
    // white left by Cls.
    RestorePlot(s, 15, -10);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool band = x < 15 || y >= 70;
            ASSERT_EQ(s.picPlot.Point(x, y), band ? kWhite : kRed) << x << "," << y;
        }
    }
}

TEST(SurfaceStack, StageSnapshotIsIndependentOfTheFirst) {
    SurfaceStack s(50, 50);
    s.picPlot.Line(0, 10, 50, 10);
    SavePlot(s);
    s.picPlot.Line(0, 20, 50, 20);
    SavePlotStage(s);
    s.picPlot.Line(0, 30, 50, 30);
    RestorePlotStage(s, 0, 0);
    // The stage snapshot holds the lines at rows 10 and 20 but not row 30.
    EXPECT_EQ(s.picPlot.Point(5, 20), kBlack);
    EXPECT_EQ(s.picPlot.Point(5, 30), kWhite);
    RestorePlot(s, 0, 0);
    // The first snapshot, taken earlier, holds only row 10, whatever the stage restore did.
    EXPECT_EQ(s.picPlot.Point(5, 10), kBlack);
    EXPECT_EQ(s.picPlot.Point(5, 20), kWhite);
}

// A snapshot put back in place copies only what was drawn since it was taken or last put back;
// whatever happened in between, picPlot must come back exactly as the snapshot holds it.
TEST(SurfaceStack, RestoredSnapshotIsExactWhateverWasDoneSinceItWasTaken) {
    struct Case {
        const char* name;
        void (*between)(SurfaceStack&);
    };
    const Case cases[] = {
        {"a preview", [](SurfaceStack& s) { s.picPlot.Circle(30, 40, 12); }},
        {"a preview put back, then another",
         [](SurfaceStack& s) {
             s.picPlot.Line(0, 0, 99, 79);
             RestorePlot(s, 0, 0);
             s.picPlot.Line(99, 0, 0, 79);
         }},
        {"cleared and drawn",
         [](SurfaceStack& s) {
             s.picPlot.Cls();
             s.picPlot.PSet(60, 60);
         }},
        {"written through the image", [](SurfaceStack& s) { s.picPlot.Image().setPixel(70, 5, 0xFF0000FFu); }},
        {"the snapshot itself drawn on", [](SurfaceStack& s) { s.picStorage.Line(0, 50, 99, 50); }},
        {"the stage snapshot taken and put back",
         [](SurfaceStack& s) {
             s.picPlot.Line(0, 70, 99, 70);
             SavePlotStage(s);
             s.picPlot.Line(0, 75, 99, 75);
             RestorePlotStage(s, 0, 0);
         }},
        {"shifted back", [](SurfaceStack& s) { RestorePlot(s, 9, 4); }},
    };
    // Each case runs at both values of the SurfaceStack scale argument.
    for (double scale : {1.0, 2.0}) {
        for (const Case& k : cases) {
            SurfaceStack s(100, 80, scale);
            s.picPlot.foreColor = kRed;
            s.picPlot.Line(5, 5, 95, 60);
            SavePlot(s);
            // A copy from before the case runs, so a case that draws on picStorage itself can be
            // told apart.
            const QImage saved = s.picStorage.Image().copy();
            k.between(s);
            RestorePlot(s, 0, 0);
            EXPECT_EQ(s.picPlot.Image(), s.picStorage.Image()) << k.name << " at " << scale;
            // Drawing on picStorage changes the snapshot, so picPlot then matches the altered
            // storage, not the earlier copy.
            if (std::string_view(k.name) != "the snapshot itself drawn on") {
                EXPECT_EQ(s.picPlot.Image(), saved) << k.name << " at " << scale;
            }
        }
    }
}

}  // namespace
}  // namespace qv
