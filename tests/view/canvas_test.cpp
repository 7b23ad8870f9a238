#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "surface_test_util.h"
#include "view/bitblt.h"
#include "view/canvas.h"

namespace qv {
namespace {

using test::CountPixels;

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kGrey = 0xC0C0C0;

TEST(Canvas, ColoursAreStoredAsRgbPixelsAndReadBackAsBgr) {
    Canvas c(4, 4);
    c.foreColor = 0x00123456;  // blue 0x12, green 0x34, red 0x56
    c.PSet(1, 1);
    EXPECT_EQ(c.Image().pixel(1, 1), 0xFF563412u);
    EXPECT_EQ(c.Point(1, 1), 0x00123456u);
    EXPECT_EQ(c.Point(0, 0), kWhite);
}

// Both forms of Line end on the same rule: the end point is left out and becomes the
// current point, so consecutive segments never draw a pixel twice.
TEST(Canvas, LineFormsLeaveOutTheLastPixelAndMoveTheCurrentPoint) {
    Canvas c(40, 40);
    c.Line(10, 10, 20, 10);
    EXPECT_EQ(CountPixels(c, kBlack), 10);
    EXPECT_EQ(c.Point(10, 10), kBlack);
    EXPECT_EQ(c.Point(19, 10), kBlack);
    EXPECT_EQ(c.Point(20, 10), kWhite);
    EXPECT_EQ(c.currentX, 20);
    EXPECT_EQ(c.currentY, 10);

    c.LineTo(20, 15);  // from the current point
    EXPECT_EQ(c.Point(20, 10), kBlack);
    EXPECT_EQ(c.Point(20, 14), kBlack);
    EXPECT_EQ(c.Point(20, 15), kWhite);

    c.Line(25, 15, 25, 18);  // a fresh start point
    EXPECT_EQ(c.Point(25, 15), kBlack);
    EXPECT_EQ(c.Point(25, 17), kBlack);
    EXPECT_EQ(c.Point(25, 18), kWhite);
    EXPECT_EQ(c.currentX, 25);
    EXPECT_EQ(c.currentY, 18);
    EXPECT_EQ(CountPixels(c, kBlack), 10 + 5 + 3);
}

TEST(Canvas, SlopedLinesHaveOnePixelPerMajorStep) {
    struct Case { int x1, y1, x2, y2; };
    for (const auto& k : {Case{0, 0, 17, 5}, Case{30, 2, 3, 29}, Case{5, 30, 9, 1}, Case{0, 0, 12, 12}}) {
        Canvas c(40, 40);
        c.Line(k.x1, k.y1, k.x2, k.y2);
        const int steps = std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1));
        EXPECT_EQ(CountPixels(c, kBlack), steps) << k.x1 << "," << k.y1;
        EXPECT_EQ(c.Point(k.x1, k.y1), kBlack);
        EXPECT_EQ(c.Point(k.x2, k.y2), kWhite);
    }
}

TEST(Canvas, ZeroLengthLineDrawsNothing) {
    Canvas c(10, 10);
    c.Line(5, 5, 5, 5);
    EXPECT_EQ(CountPixels(c, kBlack), 0);
}

TEST(Canvas, CoordinatesRoundHalfToEven) {
    Canvas c(10, 10);
    c.PSet(2.5, 3.5);  // (2, 4)
    EXPECT_EQ(c.Point(2, 4), kBlack);
    EXPECT_EQ(CountPixels(c, kBlack), 1);
}

TEST(Canvas, DottedLinesDrawEveryOtherPixelButOnlyAtWidthOne) {
    Canvas c(20, 5);
    c.drawStyle = DrawStyle::Dotted;
    c.Line(0, 1, 10, 1);
    EXPECT_EQ(test::Row(c, 1), (std::vector<std::uint32_t>{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack,
                                                            kWhite, kBlack, kWhite, kWhite, kWhite, kWhite, kWhite,
                                                            kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}));
    c.Cls();
    c.drawWidth = 3;
    c.Line(2, 2, 12, 2);
    EXPECT_EQ(CountPixels(c, kBlack), 12 * 3);  // solid: ten 3 x 3 stamps, centres 2 ... 11
}

TEST(Canvas, PSetDrawsADotOfDrawWidth) {
    struct Case { int width, pixels; };
    for (const auto& k : {Case{1, 1}, Case{2, 4}, Case{3, 9}, Case{4, 12}, Case{5, 21}}) {
        Canvas c(20, 20);
        c.drawWidth = k.width;
        c.PSet(10, 10);
        EXPECT_EQ(CountPixels(c, kBlack), k.pixels) << "width " << k.width;
        EXPECT_EQ(c.Point(10, 10), kBlack);
    }
}

TEST(Canvas, WideLinesCoverTheirWidthAcrossTheLine) {
    Canvas c(30, 30);
    c.drawWidth = 3;
    c.Line(5, 15, 25, 15);
    EXPECT_EQ(c.Point(10, 14), kBlack);
    EXPECT_EQ(c.Point(10, 16), kBlack);
    EXPECT_EQ(c.Point(10, 13), kWhite);
    EXPECT_EQ(c.Point(10, 17), kWhite);
}

// The pixels of a wide line, modelled as the round pen stamped at every step of the walk: the
// cells of a width x width square whose centres lie within width / 2 of its centre, placed at
// the pixel the walk picks (minor coordinate i * minor / major rounded half up).
QImage StampedModel(QImage image, long long x0, long long y0, long long x1, long long y1, int width, std::uint32_t pen,
                    bool mask) {
    const long long adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0), steps = std::max(adx, ady);
    const double centre = (width - 1) / 2.0, radius = width / 2.0;
    for (long long i = 0; i < steps; ++i) {
        const long long minor = (2 * i * std::min(adx, ady) + steps) / (2 * steps);
        const long long along = adx >= ady ? x0 + (x1 >= x0 ? i : -i) : x0 + (x1 >= x0 ? minor : -minor);
        const long long down = adx >= ady ? y0 + (y1 >= y0 ? minor : -minor) : y0 + (y1 >= y0 ? i : -i);
        for (int j = 0; j < width; ++j) {
            for (int k = 0; k < width; ++k) {
                if ((k - centre) * (k - centre) + (j - centre) * (j - centre) > radius * radius) continue;
                const long long x = along + k - (width - 1) / 2, y = down + j - (width - 1) / 2;
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
                auto* pixel = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y))) + x;
                *pixel = mask ? (*pixel & pen) : pen;
            }
        }
    }
    return image;
}

// The same numbers on every machine: a linear congruential generator; next(n) is in [0, n).
class SmallRandom {
public:
    explicit SmallRandom(std::uint32_t seed) : state_(seed) {}
    int operator()(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

// Wide lines are drawn row by row, each pixel once; the result must be the stamped pen's, at
// every slope and direction, clipped at every edge, in both draw modes.
TEST(Canvas, WideLinesArePixelForPixelThePenStampedAtEveryStep) {
    SmallRandom next(7);
    for (const DrawMode mode : {DrawMode::CopyPen, DrawMode::MaskPen}) {
        Canvas c(60, 45);
        c.drawMode = mode;
        QImage model = c.Image().copy();
        for (int line = 0; line < 400; ++line) {
            const long long x0 = next(90) - 15, y0 = next(75) - 15, x1 = next(90) - 15, y1 = next(75) - 15;
            c.drawWidth = 2 + next(8);
            c.foreColor = 0x00FFFFFFu & (0x3F7FBFu << next(8));
            c.Line(static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1), static_cast<double>(y1));
            const bool mask = mode == DrawMode::MaskPen;
            model = StampedModel(model, x0, y0, x1, y1, c.drawWidth, BgrToPixel(c.foreColor), mask);
            ASSERT_EQ(c.Image(), model) << "line " << line << ": (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1
                                        << ") width " << c.drawWidth;
        }
    }
}

// One-pixel lines are walked by adding, not dividing: the same pixels, also where the walk
// starts beyond an edge and for level and upright lines written as runs.
TEST(Canvas, ThinLinesArePixelForPixelTheWalk) {
    SmallRandom next(11);
    for (const DrawMode mode : {DrawMode::CopyPen, DrawMode::MaskPen}) {
        Canvas c(60, 45);
        c.drawMode = mode;
        QImage model = c.Image().copy();
        for (int line = 0; line < 600; ++line) {
            long long x0 = next(400) - 170, y0 = next(300) - 130, x1 = next(400) - 170, y1 = next(300) - 130;
            if (line % 5 == 0) y1 = y0;  // level
            if (line % 5 == 1) x1 = x0;  // upright
            c.foreColor = 0x00FFFFFFu & (0x3F7FBFu << next(8));
            c.Line(static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1), static_cast<double>(y1));
            model = StampedModel(model, x0, y0, x1, y1, 1, BgrToPixel(c.foreColor), mode == DrawMode::MaskPen);
            ASSERT_EQ(c.Image(), model) << "line " << line << ": (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1
                                        << ")";
        }
    }
}

// A clear repaints only what was written since the previous clear; whatever wrote it, the whole
// image is the back colour afterwards.
TEST(Canvas, ClsAfterAnyKindOfWriteLeavesOnlyTheBackColour) {
    struct Case {
        const char* name;
        std::function<void(Canvas&, Canvas&)> write;
    };
    const std::vector<Case> cases{
        {"lines and dots",
         [](Canvas& c, Canvas&) {
             c.Line(3, 3, 150, 70);
             c.drawWidth = 4;
             c.PSet(190, 110);
         }},
        {"circle and text",
         [](Canvas& c, Canvas&) {
             c.Circle(100, 60, 45);
             c.currentX = 120;
             c.currentY = 5;
             c.Print("x = 1");
         }},
        {"transfer", [](Canvas& c, Canvas& other) { BitBlt(c, 70, 40, 60, 30, other, 0, 0, RasterOp::SrcCopy); }},
        {"written through the image", [](Canvas& c, Canvas&) { c.Image().setPixel(180, 100, 0xFF000000u); }},
        {"written through the image after a transfer",
         [](Canvas& c, Canvas& other) {
             c.Image().setPixel(5, 110, 0xFF000000u);
             BitBlt(c, 0, 0, 10, 10, other, 0, 0, RasterOp::SrcCopy);
         }},
        {"written while a copy shares the image",
         [](Canvas& c, Canvas&) {
             const QImage copy = c.Image();
             c.Line(0, 119, 199, 0);
         }},
    };
    const auto everyPixelIs = [](const Canvas& c, std::uint32_t bgr) {
        QImage expected(c.Image().size(), c.Image().format());
        expected.setDevicePixelRatio(c.Image().devicePixelRatio());
        expected.fill(BgrToPixel(bgr));
        return c.Image() == expected;
    };
    for (double scale : {1.0, 2.0}) {
        for (const Case& k : cases) {
            Canvas c(200, 120, scale), other(60, 30, scale);
            other.backColor = 0x000000;
            other.Cls();
            c.Line(0, 0, 199, 119);  // a first clear and a first drawing
            c.Cls();
            k.write(c, other);
            c.Cls();
            EXPECT_TRUE(everyPixelIs(c, kWhite)) << k.name << " at " << scale;
            c.backColor = 0x00FF00;
            c.Line(10, 10, 20, 20);
            c.Cls();
            EXPECT_TRUE(everyPixelIs(c, 0x00FF00)) << k.name << " at " << scale << ", green";
        }
    }
}

TEST(Canvas, MaskPenAndsThePenWithWhatIsThere) {
    Canvas c(10, 10);
    c.foreColor = kGrey;
    c.Line(0, 5, 10, 5);
    c.drawMode = DrawMode::MaskPen;
    c.foreColor = kRed;
    c.Line(5, 0, 5, 10);
    EXPECT_EQ(c.Point(5, 5), 0x0000C0u);
    EXPECT_EQ(c.Point(5, 2), kRed);
    c.foreColor = 0x00FF00;  // green over red: black
    c.Line(0, 2, 10, 2);
    EXPECT_EQ(c.Point(5, 2), kBlack);
    EXPECT_EQ(c.Point(1, 2), 0x00FF00u);
}

TEST(Canvas, ClsFillsWithBackColorAndResetsTheCurrentPoint) {
    Canvas c(5, 5);
    c.Line(0, 0, 4, 4);
    c.Cls();
    EXPECT_EQ(CountPixels(c, kWhite), 25);
    EXPECT_EQ(c.currentX, 0);
    EXPECT_EQ(c.currentY, 0);
}

TEST(Canvas, CircleOutlineLiesAtTheRadius) {
    Canvas c(100, 100);
    c.Circle(50, 50, 20);
    EXPECT_EQ(c.Point(70, 50), kBlack);
    EXPECT_EQ(c.Point(30, 50), kBlack);
    EXPECT_EQ(c.Point(50, 70), kBlack);
    EXPECT_EQ(c.Point(50, 30), kBlack);
    EXPECT_EQ(c.Point(50, 50), kWhite);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (c.Point(x, y) != kBlack) continue;
            EXPECT_NEAR(std::hypot(x - 50, y - 50), 20, 0.75) << x << "," << y;
        }
    }
    EXPECT_EQ(c.currentX, 50);
    EXPECT_EQ(c.currentY, 50);
}

// Far-away coordinates must neither hang (no walk through off-surface pixels) nor misplace the
// visible part.
TEST(Canvas, FarAwayShapesDrawOnlyTheirVisiblePart) {
    Canvas c(100, 20);
    c.Line(-1e12, 5, 1e12, 5);
    EXPECT_EQ(CountPixels(c, kBlack), 100);
    c.Cls();
    c.Line(50, 1e300, 50, -1e300);
    EXPECT_EQ(CountPixels(c, kBlack), 20);
    c.Cls();
    c.Line(std::nan(""), 0, 10, 10);
    EXPECT_EQ(CountPixels(c, kBlack), 0);
    c.Cls();
    // A circle of radius ten million whose top crosses row 10 of the surface.
    c.Circle(50, 1e7 + 10, 1e7);
    EXPECT_EQ(c.Point(50, 10), kBlack);
    EXPECT_EQ(CountPixels(c, kBlack), 100);
}

TEST(Canvas, PrintPutsTheTextTopLeftAtTheCurrentPoint) {
    Canvas c(80, 40);
    const int w = c.TextWidth("-4"), h = c.TextHeight("-4");
    EXPECT_GT(w, 0);
    EXPECT_GE(h, 11);
    EXPECT_EQ(c.TextWidth("00"), 2 * c.TextWidth("0"));
    c.currentX = 20;
    c.currentY = 10;
    c.Print("-4");
    EXPECT_GT(test::BlackIn(c, 20, 10, 20 + w, 10 + h), 4);
    EXPECT_EQ(CountPixels(c, kBlack), test::BlackIn(c, 20, 10, 20 + w, 10 + h));
    EXPECT_EQ(c.currentX, 0);
    EXPECT_EQ(c.currentY, 10 + h);
}

TEST(Canvas, LargerFontSizeGivesLargerText) {
    Canvas c(10, 10);
    const int small = c.TextHeight("0");
    c.SetFontSize(12);
    EXPECT_GT(c.TextHeight("0"), small);
    EXPECT_DOUBLE_EQ(c.FontSize(), 12);
}

TEST(Canvas, ChangeListenerFiresOnceUntilTheChangeIsTaken) {
    Canvas c(10, 10);
    c.TakeChanged();
    int calls = 0;
    c.SetChangeListener([&] { ++calls; });
    c.PSet(1, 1);
    c.Line(0, 0, 5, 5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(c.TakeChanged());
    EXPECT_FALSE(c.TakeChanged());
    c.Cls();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace qv
