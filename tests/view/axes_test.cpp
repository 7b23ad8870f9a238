#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "surface_test_util.h"
#include "view/axes.h"
#include "view/axis_number.h"

namespace qv {
namespace {

using test::BlackIn;
using test::CountPixels;
using test::HasText;

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kMinor = 0xE0E0E0, kMajor = 0xC0C0C0;
constexpr double kPi = 3.14159265358979;

class AxesTest : public ::testing::Test {
protected:
    void Draw(const ViewWindow& w) { DrawAxes(s, w, grid, menu, evaluator); }
    const Canvas& axes() const { return s.picAxes; }

    // Label positions of the renderer: x labels centred above the axis, y labels right of it.
    bool HasXLabel(int column, int axisRow, const std::string& text) const {
        const int halfWidth = axes().TextWidth(text) / 2;
        return HasText(axes(), column - halfWidth, axisRow - 16, text);
    }
    bool HasYLabel(int row, int axisColumn, const std::string& text) const {
        const int halfHeight = axes().TextHeight(text) / 2;
        return HasText(axes(), axisColumn + 8, row - halfHeight, text);
    }

    SurfaceStack s{400, 400};
    GridSettings grid;  // the defaults of a new document
    GridMenu menu;      // rectangular grid on, polar off
    Evaluator evaluator;
};

TEST_F(AxesTest, DefaultGridOnMinusFiveToFive) {
    Draw({-5, 5, -5, 5});
    // Minor lines every 10 pixels, major lines every 40, the axes on 200; nothing on the edges.
    const auto row = test::Row(axes(), 25);
    for (int x = 0; x < 400; ++x) {
        const std::uint32_t expected = x == 200 ? kBlack : x % 40 == 0 && x > 0 ? kMajor : x % 10 == 0 && x > 0 ? kMinor : kWhite;
        ASSERT_EQ(row[x], expected) << "column " << x;
    }
    // (Column 385: the label "5" of the tick on the right edge now lies whole left of it.)
    const auto column = test::Column(axes(), 385);
    for (int y = 0; y < 400; ++y) {
        const std::uint32_t expected = y == 200 ? kBlack : y % 40 == 0 && y > 0 ? kMajor : y % 10 == 0 && y > 0 ? kMinor : kWhite;
        ASSERT_EQ(column[y], expected) << "row " << y;
    }
    // Minor ticks cover rows 199 ... 201, major ticks 197 ... 203.
    EXPECT_EQ(axes().Point(10, 198), kMinor);
    EXPECT_EQ(axes().Point(10, 199), kBlack);
    EXPECT_EQ(axes().Point(10, 201), kBlack);
    EXPECT_EQ(axes().Point(10, 202), kMinor);
    EXPECT_EQ(axes().Point(40, 203), kBlack);
    EXPECT_EQ(axes().Point(40, 204), kMajor);
    EXPECT_EQ(axes().Point(203, 40), kBlack);  // y major tick 197 ... 203
    EXPECT_EQ(axes().Point(204, 40), kMajor);
    EXPECT_EQ(axes().Point(201, 10), kBlack);  // y minor tick 199 ... 201
    EXPECT_EQ(axes().Point(202, 10), kMinor);
    // Labels -5 ... 5 without 0 on both axes. The ticks of -5 and 5 lie on the edges: their
    // labels move inward by what would stick out, so "-5" starts at column 0 (and does not read
    // "5"), "5" ends at column 400, and on the y axis "5" starts at row 0 and "-5" ends at row 400.
    for (int v = -4; v <= 4; ++v) {
        if (v == 0) continue;
        EXPECT_TRUE(HasXLabel(200 + 40 * v, 200, std::to_string(v))) << "x label " << v;
        EXPECT_TRUE(HasYLabel(200 - 40 * v, 200, std::to_string(v))) << "y label " << v;
    }
    EXPECT_TRUE(HasText(axes(), 0, 184, "-5"));
    EXPECT_TRUE(HasText(axes(), 400 - axes().TextWidth("5"), 184, "5"));
    EXPECT_TRUE(HasText(axes(), 208, 0, "5"));
    EXPECT_TRUE(HasText(axes(), 208, 400 - axes().TextHeight("-5"), "-5"));
    EXPECT_FALSE(HasXLabel(0, 200, "-5"));              // not at its old place, half outside
    EXPECT_EQ(BlackIn(axes(), 190, 184, 199, 197), 0);  // no "0" above the origin
    EXPECT_EQ(BlackIn(axes(), 202, 184, 215, 197), 0);
    EXPECT_EQ(BlackIn(axes(), 205, 194, 230, 199), 0);  // nor right of it
}

// A surface that writes down the box of every label drawn on it.
class LabelRecorder : public Canvas {
public:
    using Canvas::Canvas;
    void Print(std::string_view text) override {
        if (!text.empty()) boxes.push_back({currentX, currentY, TextWidth(text), TextHeight(text), std::string(text)});
        Canvas::Print(text);
    }
    void StampGlyph(Glyph glyph, int x, int y) override {
        boxes.push_back({static_cast<double>(x), static_cast<double>(y), 8, 7, "pi"});
        Canvas::StampGlyph(glyph, x, y);
    }
    struct Box {
        double left, top;
        int width, height;
        std::string text;
    };
    std::vector<Box> boxes;
};

// No label reads as another number because part of it is cut off: labels at the ends of an
// axis move inward, those sticking out across their axis are left out, whatever the window, the
// units (pi labels too) and the size.
TEST_F(AxesTest, EveryLabelLiesWholeOnTheSurface) {
    struct Case {
        const char* name;
        ViewWindow w;
        int width, height;
        const char* xUnitText;
        double xUnit;
        std::size_t atLeast;
    };
    const Case cases[] = {
        {"default", {-5, 5, -5, 5}, 400, 400, "1", 1, 20},
        {"tens at the ends", {-10, 10, -10, 10}, 400, 400, "1", 1, 40},
        {"tick just inside the left edge", {-5.1, 5, -5, 5.1}, 400, 400, "1", 1, 20},
        {"x axis near the top", {-5, 5, -9.7, 0.3}, 400, 400, "1", 1, 9},
        {"x axis near the bottom", {-5, 5, -0.05, 9.95}, 400, 400, "1", 1, 9},
        {"y axis near the right edge", {-9, 0.3, -5, 5}, 400, 400, "1", 1, 9},
        {"pi units", {-2 * kPi, 2 * kPi, -5, 5}, 400, 300, "pi/2", kPi / 2, 10},
        {"pi units off the ticks", {-1.5 * kPi - 0.01, 3 * kPi / 2, -3, 3}, 300, 200, "pi/2", kPi / 2, 6},
        {"narrow", {-5, 5, -5, 5}, 60, 400, "5", 5, 2},
    };
    for (const auto& k : cases) {
        LabelRecorder axes(k.width, k.height);
        GridSettings g = grid;
        g.StrXMajor = k.xUnitText;
        g.xMajor = k.xUnit;
        DrawAxes(axes, k.w, g, menu, evaluator);
        EXPECT_GE(axes.boxes.size(), k.atLeast) << k.name;
        for (const auto& b : axes.boxes) {
            EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.left + b.width <= k.width && b.top + b.height <= k.height)
                << k.name << ": \"" << b.text << "\" at " << b.left << ", " << b.top;
        }
    }
}

// The same at the scales of high-density screens: the ink of each end label lies whole on the
// image, as it would on a larger one.
TEST_F(AxesTest, EndLabelsStayWholeAtEveryScale) {
    const auto ink = [](const Canvas& c) {
        int n = 0;
        for (int y = 0; y < c.Image().height(); ++y)
            for (int x = 0; x < c.Image().width(); ++x) n += PixelToBgr(c.Image().pixel(x, y)) != kWhite;
        return n;
    };
    for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
        s.Resize(400, 400, scale);
        Draw({-5, 5, -5, 5});
        struct End {
            const char* text;
            double left, top;
        };
        const End ends[] = {
            {"-5", 0, 184},
            {"5", 400.0 - axes().TextWidth("5"), 184},
            {"5", 208, 0},
            {"-5", 208, 400.0 - axes().TextHeight("-5")},
        };
        for (const auto& e : ends) {
            Canvas alone(400, 400, scale), roomy(440, 440, scale);
            alone.currentX = e.left;
            alone.currentY = e.top;
            alone.Print(e.text);
            roomy.currentX = e.left + 20;
            roomy.currentY = e.top + 20;
            roomy.Print(e.text);
            EXPECT_EQ(ink(alone), ink(roomy))
                << "scale " << scale << " \"" << e.text << "\" at " << e.left << ", " << e.top;
            for (int y = 0; y < alone.Image().height(); ++y) {
                for (int x = 0; x < alone.Image().width(); ++x) {
                    if (PixelToBgr(alone.Image().pixel(x, y)) != kBlack) continue;
                    ASSERT_EQ(PixelToBgr(axes().Image().pixel(x, y)), kBlack) << "scale " << scale << " " << e.text;
                }
            }
        }
    }
}

TEST_F(AxesTest, ThousandUnitsOverFourHundredPixelsShowOnlyTheAxisLines) {
    Draw({-500, 500, -500, 500});
    EXPECT_EQ(CountPixels(axes(), kBlack), 400 + 400 - 1);
    EXPECT_EQ(CountPixels(axes(), kMinor), 0);
    EXPECT_EQ(CountPixels(axes(), kMajor), 0);
    EXPECT_EQ(test::Row(axes(), 200), std::vector<std::uint32_t>(400, kBlack));
    EXPECT_EQ(test::Column(axes(), 200), std::vector<std::uint32_t>(400, kBlack));
}

TEST_F(AxesTest, OriginOutsideTheWindowDrawsNoAxes) {
    Draw({2, 10, 3, 9});
    EXPECT_EQ(CountPixels(axes(), kBlack), 0);
    EXPECT_GT(CountPixels(axes(), kMajor), 0);
}

TEST_F(AxesTest, PolarGridWithTheOriginOutside) {
    s.Resize(400, 300);
    menu = {false, true, false};  // polar only, ellipses
    Draw({2, 10, 3, 9});          // 50 pixels per unit both ways
    EXPECT_EQ(CountPixels(axes(), kBlack), 0);
    EXPECT_EQ(CountPixels(axes(), kMajor), 0);
    const auto nearGrid = [&](double x, double y) {
        const int px = static_cast<int>(std::lround((x - 2) * 50)), py = static_cast<int>(std::lround((9 - y) * 50));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (axes().Point(px + dx, py + dy) == kMinor) return true;
        return false;
    };
    const auto atPolar = [](double r, double degrees) {
        return std::pair{r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180)};
    };
    const auto [x5, y5] = atPolar(5, 53.13);
    EXPECT_TRUE(nearGrid(x5, y5));  // the circle of radius 5
    const auto [x13, y13] = atPolar(13, 42);
    EXPECT_TRUE(nearGrid(x13, y13));  // radius 13, the last one
    const auto [xRay, yRay] = atPolar(6.3, 45);
    EXPECT_TRUE(nearGrid(xRay, yRay));  // a radial line
    const auto [xGap, yGap] = atPolar(5.5, 37.5);
    EXPECT_FALSE(nearGrid(xGap, yGap));  // between circles and rays
}

TEST_F(AxesTest, SquareUnitsDrawTrueCirclesAroundTheOriginPixel) {
    menu = {false, true, true};
    Draw({-5, 5, -5, 5});
    for (int r = 1; r <= 5; ++r) {
        // (24r, 32r) pixels from the centre lie exactly on the circle of radius 40r.
        EXPECT_EQ(axes().Point(200 + 24 * r, 200 - 32 * r), kMinor) << r;
        EXPECT_EQ(axes().Point(200 - 32 * r, 200 + 24 * r), kMinor) << r;
    }
    EXPECT_EQ(axes().Point(200 + 20, 200 - 20), kMinor);  // the 45 degree ray
    EXPECT_EQ(axes().Point(230, 195), kWhite);           // between circles and rays
}

TEST_F(AxesTest, HalfUnitsLabelledAutomaticallyAndWithoutPrefix) {
    grid.xMajor = 0.5;
    grid.StrXMajor = "0.5";
    Draw({-5, 5, -5, 5});  // 20 pixels per half unit
    EXPECT_TRUE(HasXLabel(180, 200, "-500m"));
    EXPECT_TRUE(HasXLabel(220, 200, "500m"));
    EXPECT_TRUE(HasXLabel(240, 200, "1"));
    EXPECT_TRUE(HasXLabel(260, 200, "1500m"));
    EXPECT_TRUE(HasYLabel(160, 200, "1"));  // the y axis keeps its own settings

    grid.xLabelAbbrev = "N";
    Draw({-5, 5, -5, 5});
    EXPECT_TRUE(HasXLabel(180, 200, "-0.5"));
    EXPECT_TRUE(HasXLabel(240, 200, "1.0"));
    EXPECT_TRUE(HasXLabel(260, 200, "1.5"));
    EXPECT_FALSE(HasXLabel(260, 200, "1500m"));
}

TEST_F(AxesTest, PiUnitsGivePiLabelsAndPiOverFiveGivesNumbers) {
    grid.xMajor = kPi / 2;
    grid.StrXMajor = "pi/2";
    const ViewWindow w{-4, 7, -5, 5};
    Draw(w);
    const auto column = [&](double v) { return static_cast<int>(RoundHalfEven((v - w.xmin) * 400 / (w.xmax - w.xmin))); };
    // pi/2 is drawn as the glyph followed by "/2": the "/2" sits right of the tick.
    EXPECT_TRUE(HasText(axes(), column(kPi / 2) + (0 + 9 - static_cast<int>(RoundHalfEven((9 + axes().TextWidth("/2")) / 2.0))),
                        184, "/2"));
    EXPECT_FALSE(HasXLabel(column(kPi / 2), 200, FormatAxisNumber(kPi / 2, "A")));  // no plain numbers

    grid.xMajor = kPi / 5;
    grid.StrXMajor = "pi/5";
    Draw(w);
    // The label shows the value the walk reached: from the multiple below Xmin by additions.
    double v = w.xmin - FloorMod(w.xmin, grid.xMajor);
    while (v < grid.xMajor / 2) v += grid.xMajor;
    EXPECT_TRUE(HasXLabel(column(v), 200, FormatAxisNumber(v, "A")));
}

TEST_F(AxesTest, PiNumeratorBeyondSixteenBitsFallsBackToNumbers) {
    grid.xMajor = kPi / 2;
    grid.StrXMajor = "pi/2";
    const double far = 40000 * kPi / 2;  // tick index 40000
    Draw({far - 3, far + 3, -5, 5});
    // The tick at the centre carries a long numeric label in place of "20000" and the glyph.
    EXPECT_GT(BlackIn(axes(), 160, 184, 240, 197), 40);
    EXPECT_EQ(axes().Point(200, 197), kBlack);
}

TEST_F(AxesTest, DegenerateWindowsNeverFail) {
    struct Case { ViewWindow w; int expectedBlack; };
    const Case cases[] = {
        {{3, 3, -5, 5}, 400},          // no X range: only the x axis, which needs no column
        {{-5, 5, 2, 2}, 400},          // no Y range: only the y axis
        {{1, 1, 1, 1}, 0},
        {{5, -5, -5, 5}, 400},         // inverted X: density tests fail, the x axis remains
        {{-INFINITY, INFINITY, -5, 5}, 400},
        {{std::nan(""), 5, -5, 5}, 400},
        {{1e300, 1e300 * 1.0000001, -5, 5}, 400},
    };
    for (const auto& k : cases) {
        for (const bool polar : {false, true}) {
            menu.polar = polar;
            Draw(k.w);
            EXPECT_EQ(CountPixels(axes(), kBlack), k.expectedBlack) << k.w.xmin << " " << k.w.xmax << " " << k.w.ymin;
        }
    }
}

TEST_F(AxesTest, UnitsFarBelowTheSpacingOfDoublesEndTheWalk) {
    grid.xMinor = grid.xMajor = 1e-11;
    // Two doubles wide: kx * unit is far above every threshold, yet v + unit == v.
    Draw({1e6, std::nextafter(std::nextafter(1e6, 2e6), 2e6), -5, 5});
    EXPECT_EQ(test::Row(axes(), 200), std::vector<std::uint32_t>(400, kBlack));
}

}  // namespace
}  // namespace qv
