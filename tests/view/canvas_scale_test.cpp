// The raster surface at a device pixel ratio other than 1: positions and sizes stay logical,
// the image is that many times finer.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "surface_test_util.h"
#include "view/bitblt.h"
#include "view/canvas.h"
#include "view/surface_stack.h"

namespace qv {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF;

std::uint32_t DevicePixel(const Canvas& c, int x, int y) { return PixelToBgr(c.Image().pixel(x, y)); }

// Device rows of column x that hold `colour`.
std::vector<int> InkedRows(const Canvas& c, int x, std::uint32_t colour) {
    std::vector<int> rows;
    for (int y = 0; y < c.DeviceHeight(); ++y)
        if (DevicePixel(c, x, y) == colour) rows.push_back(y);
    return rows;
}

// Lengths of the runs of consecutive values.
std::set<int> RunLengths(const std::vector<int>& rows) {
    std::set<int> lengths;
    int run = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ++run;
        if (i + 1 == rows.size() || rows[i + 1] != rows[i] + 1) {
            lengths.insert(run);
            run = 0;
        }
    }
    return lengths;
}

TEST(CanvasScale, SizesStayLogicalWhileTheImageIsFiner) {
    struct Case { double scale; int deviceWidth, deviceHeight; };
    for (const auto& k : {Case{1, 101, 51}, Case{1.5, 152, 77}, Case{2, 202, 102}}) {
        Canvas c(101, 51, k.scale);
        EXPECT_EQ(c.Width(), 101);
        EXPECT_EQ(c.Height(), 51);
        EXPECT_EQ(c.DeviceWidth(), k.deviceWidth) << k.scale;
        EXPECT_EQ(c.DeviceHeight(), k.deviceHeight) << k.scale;
        EXPECT_EQ(c.Image().devicePixelRatio(), k.scale);
    }
}

// A blocky enlargement makes some lines one pixel thick and others two at 1.5; drawn at the
// scale, every line of one width has one thickness.
TEST(CanvasScale, LinesOfOneWidthHaveOneThicknessAtEveryPosition) {
    struct Case { double scale; int width; int thickness; };
    for (const auto& k : {Case{1.5, 1, 2}, Case{2, 1, 2}, Case{1.5, 2, 3}, Case{2, 3, 6}}) {
        Canvas c(40, 120, k.scale);
        c.drawWidth = k.width;
        for (int y = 2; y < 110; y += 9) c.Line(5, y, 35, y);
        EXPECT_EQ(RunLengths(InkedRows(c, c.DeviceWidth() / 2, kBlack)), std::set<int>{k.thickness})
            << "scale " << k.scale << " width " << k.width;
    }
}

TEST(CanvasScale, PointReadsTheLogicalPixel) {
    for (double scale : {1.5, 2.0, 3.0}) {
        Canvas c(30, 30, scale);
        c.foreColor = kRed;
        c.Line(4, 7, 20, 7);  // the end is left out
        c.PSet(25, 25);
        for (int x = 4; x < 20; ++x) EXPECT_EQ(c.Point(x, 7), kRed) << scale << " x " << x;
        EXPECT_EQ(c.Point(3, 7), kWhite) << scale;
        EXPECT_EQ(c.Point(10, 6), kWhite) << scale;
        EXPECT_EQ(c.Point(10, 8), kWhite) << scale;
        EXPECT_EQ(c.Point(25, 25), kRed) << scale;
    }
}

TEST(CanvasScale, CircleRadiusAndDotsScale) {
    Canvas c(40, 40, 2);
    c.Circle(20, 20, 10);
    // The outline passes 20 device pixels from the centre, 2 pixels thick.
    EXPECT_EQ(DevicePixel(c, 40, 20), kBlack);
    EXPECT_EQ(DevicePixel(c, 40 + 20, 40), kBlack);
    EXPECT_EQ(DevicePixel(c, 40 + 10, 40), kWhite);
    EXPECT_EQ(c.Point(30, 20), kBlack);
    EXPECT_EQ(c.Point(20, 10), kBlack);
}

// Dotted lines alternate one logical pixel of dot with one of gap.
TEST(CanvasScale, DottedLinesKeepTheirLogicalRhythm) {
    Canvas c(20, 4, 2);
    c.drawStyle = DrawStyle::Dotted;
    c.Line(0, 1, 20, 1);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(c.Point(x, 1), x % 2 == 0 ? kBlack : kWhite) << x;
}

TEST(CanvasScale, TextIsDrawnFinerWithLogicalMetrics) {
    Canvas one(200, 40, 1), two(200, 40, 2);
    // Logical widths agree within the rounding of the finer font.
    EXPECT_NEAR(two.TextWidth("-12.5"), one.TextWidth("-12.5"), 2);
    EXPECT_NEAR(two.TextHeight("0"), one.TextHeight("0"), 1);
    two.currentX = 10;
    two.currentY = 5;
    two.Print("8");
    EXPECT_EQ(two.currentY, 5 + two.TextHeight("8"));
    // Ink lies in the logical box of the text, and some edge pixels are smoothed grey.
    int inked = 0, grey = 0, outside = 0;
    for (int y = 0; y < two.DeviceHeight(); ++y) {
        for (int x = 0; x < two.DeviceWidth(); ++x) {
            const std::uint32_t p = DevicePixel(two, x, y);
            if (p == kWhite) continue;
            ++inked;
            if (p != kBlack) ++grey;
            const bool inBox = x >= 20 && x < 20 + 2 * two.TextWidth("8") + 2 && y >= 10 && y < 10 + 2 * two.TextHeight("8");
            if (!inBox) ++outside;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_GT(grey, 0);
    EXPECT_EQ(outside, 0);
}

TEST(CanvasScale, TransfersTakeLogicalPositions) {
    SurfaceStack s(60, 40, 2);
    s.picPlot.foreColor = kRed;
    s.picPlot.Line(10, 0, 10, 40);
    SavePlot(s);
    s.picPlot.Cls();
    RestorePlot(s, 15, -10);
    EXPECT_EQ(s.picPlot.Point(25, 5), kRed);
    EXPECT_EQ(s.picPlot.Point(10, 5), kWhite);
    EXPECT_EQ(s.picPlot.Point(25, 35), kWhite);  // the band the shifted copy does not cover
    ComposeDisplay(s);
    EXPECT_EQ(s.picDisplay.Point(25, 5), kRed);
    EXPECT_EQ(s.picDisplay.DeviceWidth(), 120);
}

bool Dark(std::uint32_t bgr) { return (bgr & 0xFF) < 0x80 && ((bgr >> 8) & 0xFF) < 0x80 && ((bgr >> 16) & 0xFF) < 0x80; }

// Every pixel the glyph changed lies in the logical box [x0, x0 + 7) x [y0, y0 + 13), and the ink
// adds up to the triangle's area (half the box).
void ExpectArrowIn(const Canvas& plot, int x0, int y0, const char* what) {
    const double s = plot.Scale();
    double ink = 0;
    int outside = 0;
    for (int y = 0; y < plot.DeviceHeight(); ++y) {
        for (int x = 0; x < plot.DeviceWidth(); ++x) {
            const std::uint32_t p = DevicePixel(plot, x, y);
            if (p == kWhite) continue;
            ink += 1 - (p & 0xFF) / 255.0;
            const bool inside = x >= x0 * s && x < (x0 + 7) * s && y >= y0 * s && y < (y0 + 13) * s;
            if (!inside) ++outside;
        }
    }
    EXPECT_EQ(outside, 0) << what;
    EXPECT_NEAR(ink, 45.5 * s * s, 0.15 * 45.5 * s * s) << what;
}

// The smoothed triangles keep the tips of the 1x glyphs: on the point, pointing left or right.
TEST(CanvasScale, BoundArrowsKeepTheirPlaceAtEveryScale) {
    for (double scale : {1.5, 2.0}) {
        SurfaceStack left(200, 100, scale), right(200, 100, scale);
        DrawBoundArrow(left, 100, 50, "L");
        ExpectArrowIn(left.picPlot, 100, 44, "L");
        EXPECT_TRUE(Dark(left.picPlot.Point(101, 50))) << scale;
        EXPECT_TRUE(Dark(left.picPlot.Point(105, 45))) << scale;
        DrawBoundArrow(right, 60, 50, "R");
        ExpectArrowIn(right.picPlot, 54, 44, "R");
        EXPECT_TRUE(Dark(right.picPlot.Point(59, 50))) << scale;
        EXPECT_TRUE(Dark(right.picPlot.Point(55, 45))) << scale;
    }
}

}  // namespace
}  // namespace qv
