// Relations drawn by subdivision: a circle's pixels against the exact set at a few sizes (none
// missed, none far off), relations without solutions drawing nothing, the borders of y = x and
// y < x, the tint of a region, and the cancel of a slow relation.

#include "view/relation_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "plot_surface_test.h"
#include "support/case_name.h"
#include "surface_test_util.h"

namespace qv {
namespace {

using Outcome = PlotSlotResult::Outcome;

class RelationPlotTest : public test::PlotSurfaceTest {
protected:
    RelationPlotTest() { Show(100, 100, window_); }

    PlotSlotResult Plot(const std::string& text) {
        SlotSettings s = DefaultSlotSettings(0);
        s.mode = PlotMode::Relation;
        return Draw(text, s);
    }
    // The pixel holding a world point.
    std::pair<int, int> PixelOf(double x, double y) const {
        const double px = (x - window_.xmin) / (window_.xmax - window_.xmin) * plot_.Width();
        const double py = (window_.ymax - y) / (window_.ymax - window_.ymin) * plot_.Height();
        return {static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))};
    }
};

struct Size {
    const char* name;
    int width, height;
    ViewWindow window;
};

class CircleAtSizes : public RelationPlotTest, public ::testing::WithParamInterface<Size> {};

// Every pixel the circle of radius 2 passes through is drawn, and every drawn pixel lies within
// a pixel's diagonal of it.
TEST_P(CircleAtSizes, DrawsEveryPixelOfTheExactSetAndNoneFarOff) {
    const Size& size = GetParam();
    Show(size.width, size.height, size.window);
    const PlotSlotResult result = Plot("x^2+y^2=4");
    ASSERT_EQ(result.outcome, Outcome::Completed);
    for (int i = 0; i < 20000; ++i) {
        const double a = 2 * std::numbers::pi * i / 20000;
        const auto [px, py] = PixelOf(2 * std::cos(a), 2 * std::sin(a));
        if (px < 0 || py < 0 || px >= plot_.Width() || py >= plot_.Height()) continue;
        ASSERT_EQ(plot_.Point(px, py), kRed) << "missed (" << px << ", " << py << ")";
    }
    const double dx = (window_.xmax - window_.xmin) / plot_.Width();
    const double dy = (window_.ymax - window_.ymin) / plot_.Height();
    const double reach = std::hypot(dx, dy);
    for (int py = 0; py < plot_.Height(); ++py)
        for (int px = 0; px < plot_.Width(); ++px) {
            if (plot_.Point(px, py) == kWhite) continue;
            const double x = window_.xmin + (px + 0.5) * dx, y = window_.ymax - (py + 0.5) * dy;
            EXPECT_LE(std::fabs(std::hypot(x, y) - 2), reach) << px << ", " << py;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CircleAtSizes,
                         ::testing::Values(Size{"Small", 40, 40, {-5, 5, -5, 5}},
                                           Size{"Square", 100, 100, {-5, 5, -5, 5}},
                                           Size{"Odd", 173, 91, {-3, 4, -2.5, 2.2}},
                                           Size{"Close", 200, 200, {1.5, 2.5, -0.5, 0.5}}),
                         testing::CaseName());

TEST_F(RelationPlotTest, RelationsWithoutSolutionsDrawNothing) {
    for (const char* text : {"x^2+y^2=-1", "sin(x)=2", "sqr(x)=-1-y^2", "x^2+y^2<0"}) {
        SCOPED_TRACE(text);
        plot_.Cls();
        const PlotSlotResult result = Plot(text);
        EXPECT_EQ(result.outcome, Outcome::Completed);
        EXPECT_EQ(result.undecided, 0);
        EXPECT_EQ(Inked(), 0);
    }
}

// On a square window the line y = x runs through the diagonal pixels; pixels two away are clear.
TEST_F(RelationPlotTest, LineBorderFollowsTheDiagonal) {
    ASSERT_EQ(Plot("y=x").outcome, Outcome::Completed);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(plot_.Point(i, 99 - i), kRed) << i;
        if (i >= 2) {
            EXPECT_EQ(plot_.Point(i, 101 - i), kWhite) << i;
        }
        if (i <= 97) {
            EXPECT_EQ(plot_.Point(i, 97 - i), kWhite) << i;
        }
    }
}

// y < x: below the diagonal the tint, on it the colour, above it nothing.
TEST_F(RelationPlotTest, InequalityShadesItsRegionAndDrawsItsBorder) {
    const PlotSlotResult result = Plot("y<x");
    ASSERT_EQ(result.outcome, Outcome::Completed);
    const std::uint32_t tint = RegionTint(kRed);
    EXPECT_EQ(tint, 0xC0C0FFu);
    EXPECT_EQ(plot_.Point(80, 80), tint);
    EXPECT_EQ(plot_.Point(20, 20), kWhite);
    EXPECT_EQ(plot_.Point(50, 49), kRed);
    EXPECT_EQ(result.undecided, 0);
    for (int i = 0; i < 100; ++i) EXPECT_NE(plot_.Point(i, 99 - i), kWhite) << i;
}

// Points where neither side has a value are never part of the region.
TEST_F(RelationPlotTest, RegionStopsWhereTheTextHasNoValue) {
    ASSERT_EQ(Plot("y<=sqr(x)").outcome, Outcome::Completed);
    EXPECT_EQ(plot_.Point(20, 80), kWhite);            // x = -3: no value
    EXPECT_EQ(plot_.Point(80, 80), RegionTint(kRed));  // x = 3, y = -3
}

TEST_F(RelationPlotTest, TextWithoutOneComparisonIsASyntaxError) {
    for (const char* text : {"x^2+y^2", "x<y<1", "=4", "sin(x=1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Plot(text).outcome, Outcome::SyntaxError);
    }
    EXPECT_EQ(Plot("").outcome, Outcome::Empty);
}

// A relation whose every pixel must be cut down stops at the next yield once cancelled.
TEST_F(RelationPlotTest, CancelStopsASlowRelation) {
    Show(400, 400, {-100, 100, -100, 100});
    pump_.idle(2);
    pump_.then([this] { active_ = false; });
    EXPECT_EQ(Plot("sin(x*y)=cos(x+y)").outcome, Outcome::Stopped);
    EXPECT_EQ(pump_.yieldCount(), 3);
}

// Pixels that interval evaluation cannot decide are drawn and counted, never left out.
TEST_F(RelationPlotTest, UndecidedPixelsAreDrawnAndCounted) {
    const PlotSlotResult result = Plot("y=int(x)");
    ASSERT_EQ(result.outcome, Outcome::Completed);
    EXPECT_GT(result.undecided, 0);
    EXPECT_TRUE(plot_.Point(75, 29) == kRed || plot_.Point(75, 30) == kRed);  // x = 2.5, y = 2
    EXPECT_EQ(UndecidedPixelsMessage(0, 1), "R1: 1 pixel could not be decided and is drawn");
    EXPECT_EQ(UndecidedPixelsMessage(2, 7), "R3: 7 pixels could not be decided and are drawn");
}

// A named parameter in a relation draws what its value written into the text draws.
TEST_F(RelationPlotTest, ParametersDrawAsTheirValues) {
    ASSERT_EQ(Plot("x^2+y^2<=4").outcome, Outcome::Completed);
    const std::vector<std::uint32_t> typed = test::Pixels(plot_);
    plot_.Cls();
    evaluator_.SetParameters({{.name = "r", .value = 2}});
    ASSERT_EQ(Plot("x^2+y^2<=r^2").outcome, Outcome::Completed);
    EXPECT_EQ(test::Pixels(plot_), typed);
}

}  // namespace
}  // namespace qv
