// Curves drawn from enclosures: the pixel columns that must be drawn (a spike narrower than a
// column, the band of a fast oscillation, both sides of a pole or a jump) and those that must
// not (the bridge across a pole or a jump, where the text has no value).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "plot_surface_test.h"

namespace qv {
namespace {

using Outcome = PlotSlotResult::Outcome;

class ReliablePlotTest : public test::PlotSurfaceTest {
protected:
    PlotSlotResult Plot(const std::string& f, PlotMode mode = PlotMode::Rectangular, const std::string& y = "") {
        SlotSettings s = DefaultSlotSettings(0);
        s.mode = mode;
        s.width = 1;
        if (mode != PlotMode::Rectangular) {
            s.min = 0;
            s.max = 6.283185307179586;
            s.step = 0.1;
        }
        return Draw(f, s, y, true);
    }
};

// The pole of 1/(x-1) lies in column 120: the branches end off the graph and are never joined.
TEST_F(ReliablePlotTest, PoleIsNotBridged) {
    ASSERT_EQ(Plot("1/(x-1)").outcome, Outcome::Completed);
    for (int c = 118; c <= 122; ++c) EXPECT_EQ(RedIn(c, 35, 65), 0) << c;
    EXPECT_GT(RedIn(110, 65, 75), 0);  // x = 0.5: y = -2, row 70
    EXPECT_GT(RedIn(130, 25, 35), 0);  // x = 1.5: y = 2, row 30
}

TEST_F(ReliablePlotTest, TangentPolesAreNotBridged) {
    ASSERT_EQ(Plot("tan(x)").outcome, Outcome::Completed);
    // pi/2 lies in column 131, -pi/2 in column 69.
    for (int c : {68, 69, 70, 130, 131, 132}) EXPECT_EQ(RedIn(c, 10, 90), 0) << c;
    EXPECT_GT(RedIn(100, 49, 51), 0);
}

// Int jumps at x = 1 (column 120) from y = 0 (row 50) to y = 1 (row 40): no riser.
TEST_F(ReliablePlotTest, JumpIsNotBridged) {
    ASSERT_EQ(Plot("int(x)").outcome, Outcome::Completed);
    EXPECT_EQ(RedIn(120, 42, 48), 0);
    EXPECT_GT(RedIn(119, 49, 51), 0);
    EXPECT_GT(RedIn(121, 39, 41), 0);
}

// x(x-3)/(x-3.001) has a pole a thousandth right of column 160's sample point: sampling sees
// y = 0 there, the enclosure sees the spike run off the top and the bottom of the graph.
TEST_F(ReliablePlotTest, SpikeBetweenSamplesIsDrawn) {
    ASSERT_EQ(Plot("x(x-3)/(x-3.001)").outcome, Outcome::Completed);
    EXPECT_EQ(RedIn(160, 0, 0), 1);
    EXPECT_EQ(RedIn(160, 99, 99), 1);
    EXPECT_EQ(RedIn(150, 0, 10), 0);  // x = 2.5: y about 2.5 (row 25), nothing near the top
}

// Near 0, sin(40/x) sweeps -1..1 many times within a column: the band is filled.
TEST_F(ReliablePlotTest, FastOscillationFillsItsBand) {
    ASSERT_EQ(Plot("sin(40/x)").outcome, Outcome::Completed);
    for (int c = 99; c <= 101; ++c) {
        EXPECT_EQ(RedIn(c, 41, 59), 19) << c;
        EXPECT_EQ(RedIn(c, 0, 38) + RedIn(c, 62, 99), 0) << c;
    }
}

TEST_F(ReliablePlotTest, NothingIsDrawnWhereTheTextHasNoValue) {
    ASSERT_EQ(Plot("sqr(x)").outcome, Outcome::Completed);
    for (int c = 0; c < 99; ++c) EXPECT_EQ(RedIn(c, 0, 99), 0) << c;
    EXPECT_GT(RedIn(140, 33, 39), 0);  // x = 2: y = 1.41, row 36
    EXPECT_EQ(Plot("sqr(-1-x^2)").outcome, Outcome::Completed);
}

TEST_F(ReliablePlotTest, PolarCircleIsClosedAndLeavesItsInsideEmpty) {
    ASSERT_EQ(Plot("2", PlotMode::Polar).outcome, Outcome::Completed);
    EXPECT_GT(RedIn(140, 48, 52), 0);  // (2, 0)
    EXPECT_GT(RedIn(60, 48, 52), 0);   // (-2, 0)
    EXPECT_GT(RedIn(100, 29, 31), 0);  // (0, 2)
    EXPECT_EQ(RedIn(100, 35, 65), 0);
}

// Every point of a curve that crosses itself and doubles back lies on a drawn pixel, however
// its steps were cut and their runs joined: 4000 parameters between the steps of 0.1.
TEST_F(ReliablePlotTest, ParametricCurvePassesThroughEveryDrawnPoint) {
    ASSERT_EQ(Plot("3cos(3t)", PlotMode::Parametric, "4sin(2t)").outcome, Outcome::Completed);
    for (int i = 0; i <= 4000; ++i) {
        const double t = 6.283185307179586 * i / 4000;
        const long long c = std::llround(100 + 20 * 3 * std::cos(3 * t));
        const long long r = std::llround(50 - 10 * 4 * std::sin(2 * t));
        EXPECT_EQ(plot_.Point(static_cast<int>(c), static_cast<int>(r)), kRed) << "t = " << t;
    }
}

TEST_F(ReliablePlotTest, ParametricYTextErrorStopsTheSlot) {
    const PlotSlotResult result = Plot("t", PlotMode::Parametric, "sin(t");
    EXPECT_EQ(result.outcome, Outcome::SyntaxError);
    EXPECT_TRUE(result.inYText);
}

TEST_F(ReliablePlotTest, CancelStopsAtTheNextColumn) {
    pump_.idle(4);
    pump_.then([this] { active_ = false; });
    EXPECT_EQ(Plot("x").outcome, Outcome::Stopped);
    EXPECT_EQ(pump_.yieldCount(), 5);
}

// A named parameter is drawn as its value written into the text.
TEST_F(ReliablePlotTest, ParametersDrawAsTheirValues) {
    ASSERT_EQ(Plot("1/(x-1)+2x").outcome, Outcome::Completed);
    const std::vector<std::uint32_t> typed = test::Pixels(plot_);
    plot_.Cls();
    evaluator_.SetParameters({{.name = "k", .value = 2}});
    ASSERT_EQ(Plot("1/(x-1)+kx").outcome, Outcome::Completed);
    EXPECT_EQ(test::Pixels(plot_), typed);
}

// x^3-x^3/2 (that is x^3/2) is enclosed about three times too tall over a column, as its two
// terms are enclosed apart; where it is steep each column must still be drawn from the values at
// its edges: every row between them, and not much more.
TEST_F(ReliablePlotTest, SteepColumnsAreDrawnBetweenTheValuesAtTheirEdges) {
    ASSERT_EQ(Plot("x^3-x^3/2").outcome, Outcome::Completed);
    const auto row = [](double x) { return 50 - 10 * (x * x * x / 2); };
    for (int c = 62; c <= 138; ++c) {
        const double x = (c - 100) / 20.0;
        const double a = row(x - 0.025), b = row(x + 0.025);
        const int top = static_cast<int>(std::lround(std::min(a, b)));
        const int bottom = static_cast<int>(std::lround(std::max(a, b)));
        EXPECT_EQ(RedIn(c, top, bottom), bottom - top + 1) << c;
        EXPECT_EQ(RedIn(c, 0, top - 3) + RedIn(c, bottom + 3, 99), 0) << c;
    }
}

// x^x may jump anywhere below 0: each column's cutting ends at its budget, so the plot finishes.
TEST_F(ReliablePlotTest, ATextThatMayJumpEverywhereStillFinishes) {
    EXPECT_EQ(Plot("x^x").outcome, Outcome::Completed);
    EXPECT_GT(RedIn(140, 0, 99), 0);  // x = 2: y = 4, row 10
}

}  // namespace
}  // namespace qv
