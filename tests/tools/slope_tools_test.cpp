/*
 * Runs the slope, tangent and normal commands end to end through a ToolRig and checks what they
 * leave behind. Each test fills a function row and queues its answers or pointer events, then
 * calls RunSlopeCommand, which consumes them while it waits. Afterwards it checks the prompt's
 * result text and the pixels on picPlot. The parameterised cases cover the text for each command
 * and plot mode, including DNE and points outside the window. The fixed tests check the pick
 * marker, the dotted line clipped to the surface, and that Esc or an outside point leaves the
 * image unchanged. DrawLineAcross and LineEquationText are also checked directly.
 */
#include "tools/slope_tools.h"

#include <cstdlib>

#include "support/gui/black_pixels.h"
#include "support/gui/tool_test_support.h"
#include "support/case_name.h"

namespace qv {
namespace {

using test::ToolRig;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A whole command run on a 400 x 400 graph showing -10 .. 10 both ways, with slot 1 picked and
// the parameter typed.
class SlopeToolTest : public ::testing::Test {
protected:
    // Both answers must be queued before RunSlopeCommand, because the command reads them in order
    // while it runs: first the slot ("1" selects row 0), then the parameter.
    void Run(SlopeCommand command, const std::string& typed) {
        rig.Answer("1");
        rig.Answer(typed);
        RunSlopeCommand(rig.session, command);
    }
    const Canvas& plot() const { return rig.surfaces.picPlot; }
    // Pixel coordinates: at 20 pixels a unit, a point (x, y) is column 200 + 20x and row 200 -
    // 20y, so (1, 1) is pixel (220, 180).
    std::uint32_t At(int x, int y) const { return plot().Point(x, y); }

    ToolRig rig;
};

// f is the row text, y the second text that parametric rows use, typed the parameter answer, and
// text the whole expected prompt line; name only feeds CaseName.
struct TextCase {
    const char* name;
    SlopeCommand command;
    PlotMode mode;
    const char* f;
    const char* y;
    const char* typed;
    const char* text;
};

class SlopeTextTest : public SlopeToolTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SlopeTextTest, ShowsTheResultText) {
    const TextCase& c = GetParam();
    rig.SetRow(0, c.f, c.mode, c.y);
    Run(c.command, c.typed);
    EXPECT_EQ(rig.prompt.Text(), c.text);
    // Button-face background and an inactive state show that the command finished and released the
    // session, whatever result it printed.
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    EXPECT_FALSE(rig.state.active);
}

// Worked values for x^2 at 1: y = 1 and slope 2, so the tangent intercept is 1 - 2*1 = -1; the
// normal slope is -0.5 with intercept 1 + 0.5 = 1.5. At x = 0 the slope is 0, so the normal is
// vertical and prints as X = 0. At x = 5, y = 25 lies outside -10 .. 10: Slope still prints 10,
// but tangent and normal print only the X part.
INSTANTIATE_TEST_SUITE_P(
    Examples, SlopeTextTest,
    ::testing::Values(
        TextCase{"SlopeOfSquare", SlopeCommand::Slope, PlotMode::Rectangular, "x^2", "", "1",
                 "X = 1.00000000    dy/dx = 2.0000000"},
        TextCase{"SlopeDoesNotExist", SlopeCommand::Slope, PlotMode::Rectangular, "sqr(x)", "", "0",
                 "X = 0.00000000    dy/dx = DNE"},
        TextCase{"SlopeOutsideTheWindow", SlopeCommand::Slope, PlotMode::Rectangular, "x^2", "", "5",
                 "X = 5.00000000    dy/dx = 10.0000000"},
        TextCase{"TangentOfSquare", SlopeCommand::Tangent, PlotMode::Rectangular, "x^2", "", "1",
                 "X = 1.00000000,   Y = 2.00000*X - 1.00000"},
        TextCase{"NormalOfSquare", SlopeCommand::Normal, PlotMode::Rectangular, "x^2", "", "1",
                 "X = 1.00000000,   Y = -0.50000*X + 1.50000"},
        TextCase{"TangentThroughOrigin", SlopeCommand::Tangent, PlotMode::Rectangular, "x^2", "", "0",
                 "X = 0.00000000,   Y = 0.00000*X "},
        TextCase{"NormalOfHorizontalTangent", SlopeCommand::Normal, PlotMode::Rectangular, "x^2", "", "0",
                 "X = 0.00000000,   X = 0.00000000"},
        TextCase{"TangentOutsideTheWindow", SlopeCommand::Tangent, PlotMode::Rectangular, "x^2", "", "5", "X = 5.00000000"},
        TextCase{"NormalOutsideTheWindow", SlopeCommand::Normal, PlotMode::Rectangular, "x^2", "", "5", "X = 5.00000000"},
        TextCase{"TangentNoSlopeAtAPointInside", SlopeCommand::Tangent, PlotMode::Rectangular, "sqr(x)", "", "0",
                 "X = 0.00000000,   DNE"},
        TextCase{"NormalNoSlopeIsVertical", SlopeCommand::Normal, PlotMode::Rectangular, "sqr(x)", "", "0",
                 "X = 0.00000000,   X = 0.00000000"},
        TextCase{"PolarVerticalTangent", SlopeCommand::Tangent, PlotMode::Polar, "1", "", "0",
                 "A = 0.00000000,   X = 1.00000000"},
        TextCase{"PolarHorizontalNormal", SlopeCommand::Normal, PlotMode::Polar, "1", "", "0",
                 "A = 0.00000000,   Y = 0.00000*X "},
        TextCase{"ParametricNormalOfVerticalTangent", SlopeCommand::Normal, PlotMode::Parametric, "1", "t", "2",
                 "T = 2.00000000,   Y = 0.00000*X + 2.00000"},
        TextCase{"ParametricSlope", SlopeCommand::Slope, PlotMode::Parametric, "t", "t^2", "1",
                 "T = 1.00000000    dy/dx = 2.0000000"}),
    qv::testing::CaseName());

TEST_F(SlopeToolTest, SlopeMarkerDisappearsAfterThePick) {
    rig.SetRow(0, "x^2");
    rig.Answer("1");
    // The existing comment gives the marker's position; the check below relies on its ring being
    // black 3 pixels left of centre while the centre pixel stays white.
    rig.MoveTo(220);  // x = 1: the marker circle around (220, 180) while picking
    bool markerShown = false;
    // The callback samples the surface at this point of the scripted events, while the pick is
    // still waiting, because after the command returns the marker is gone.
    rig.pump.then([&] { markerShown = At(220 - 3, 180) == kBlack && At(220, 180) == kWhite; });
    rig.Click();
    // This snapshot is taken before the command runs; Slope must restore the marker area and draw
    // nothing of its own.
    const QImage before = plot().Image().copy();
    RunSlopeCommand(rig.session, SlopeCommand::Slope);
    EXPECT_TRUE(markerShown);
    EXPECT_EQ(plot().Image(), before);
    EXPECT_EQ(rig.prompt.Text(), "X = 1.00000000    dy/dx = 2.0000000");
}

TEST_F(SlopeToolTest, TangentLeavesDotAndDottedLine) {
    rig.SetRow(0, "x^2");
    Run(SlopeCommand::Tangent, "1");
    // Dot at (1, 1): pixel (220, 180); diameter width 2 + 3.
    EXPECT_EQ(At(220, 180), kBlack);
    EXPECT_EQ(At(222, 180), kBlack);
    // The dotted line y = 2x - 1 lies on the solid one from edge to edge, with gaps.
    Canvas solid(400, 400);
    // A solid reference line through (1, 1) with slope 2 in the same window; each black pixel of
    // the dotted tangent must lie on it.
    DrawLineAcross(solid, {-10, 10, -10, 10}, 1, 1, 2);
    int dotted = 0, solidCount = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            // Skips the 7 x 7 square around the dot so that the dot's pixels are not counted as
            // line pixels.
            if (std::abs(x - 220) <= 3 && std::abs(y - 180) <= 3) continue;  // the dot
            const bool onLine = solid.Point(x, y) == kBlack;
            solidCount += onLine;
            if (At(x, y) == kBlack) {
                ++dotted;
                EXPECT_TRUE(onLine) << x << "," << y;
            }
        }
    }
    // Between a quarter and three quarters of the solid line's pixels: enough to show that the
    // line runs across the surface, few enough to show that it has gaps.
    EXPECT_GT(dotted, solidCount / 4);
    EXPECT_LT(dotted, solidCount * 3 / 4);
    // From the bottom edge at x = -4.5 to the top edge at x = 5.5.
    EXPECT_GT(test::BlackInRect(solid, 105, 390, 116, 400), 0);
    EXPECT_GT(test::BlackInRect(solid, 305, 0, 320, 10), 0);
}

TEST_F(SlopeToolTest, HorizontalTangentAndVerticalNormalSpanTheSurface) {
    rig.SetRow(0, "x^2");
    Run(SlopeCommand::Tangent, "0");
    EXPECT_GT(test::BlackInRow(plot(), 200, 0, 40), 0);
    EXPECT_GT(test::BlackInRow(plot(), 200, 360, 400), 0);
    EXPECT_EQ(test::BlackInRow(plot(), 150, 0, 400), 0);

    // The surface is cleared between the two runs so that the normal's pixels are checked on their
    // own.
    rig.surfaces.picPlot.Cls();
    Run(SlopeCommand::Normal, "0");
    EXPECT_GT(test::BlackInColumn(plot(), 200, 0, 40), 0);
    EXPECT_GT(test::BlackInColumn(plot(), 200, 360, 400), 0);
}

// sqr(x) at 0 has no slope, so only the dot at (200, 200) is drawn; the row and column through it
// must be blank more than 10 pixels away from it.
TEST_F(SlopeToolTest, TangentWithoutSlopeDrawsOnlyTheDot) {
    rig.SetRow(0, "sqr(x)");
    Run(SlopeCommand::Tangent, "0");
    EXPECT_EQ(At(200, 200), kBlack);
    EXPECT_EQ(test::BlackInRow(plot(), 200, 0, 190) + test::BlackInRow(plot(), 200, 210, 400), 0);
    EXPECT_EQ(test::BlackInColumn(plot(), 200, 0, 190) + test::BlackInColumn(plot(), 200, 210, 400), 0);
}

TEST_F(SlopeToolTest, PointOutsideTheWindowDrawsNothing) {
    rig.SetRow(0, "x^2");
    const QImage before = plot().Image().copy();
    // x = 5 gives y = 25, above the window, so nothing is drawn and nothing is erased.
    Run(SlopeCommand::Tangent, "5");
    EXPECT_EQ(plot().Image(), before);
}

TEST(DrawLineAcross, SteepLineEndsOnTheTopAndBottomEdges) {
    // x^3 at 2: point (2, 8), slope 12; it leaves through the bottom at x = 0.5 (column 210) and
    // through the top at x = 2 + 1/6 (column 243.3).
    ToolRig rig;
    Canvas& plot = rig.surfaces.picPlot;
    rig.SetRow(0, "x^3");
    rig.Answer("1");
    rig.Answer("2");
    RunSlopeCommand(rig.session, SlopeCommand::Tangent);
    // Intercept 8 - 12*2 = -16.
    EXPECT_EQ(rig.prompt.Text(), "X = 2.00000000,   Y = 12.00000*X - 16.00000");
    EXPECT_GT(test::BlackInRect(plot, 205, 392, 215, 400), 0);
    EXPECT_GT(test::BlackInRect(plot, 238, 0, 248, 8), 0);
    // Nothing of the line left of the bottom end or right of the top end.
    EXPECT_EQ(test::BlackInRect(plot, 0, 0, 205, 400), 0);
    EXPECT_EQ(test::BlackInRect(plot, 250, 0, 400, 400), 0);
}

TEST(LineEquationText, WritesTheInterceptBySign) {
    // The intercept is y - m*x, written with a sign: 1 - 2*1 = -1 prints as "- 1.00000", and 1 -
    // (-0.5)(1) = 1.5 as "+ 1.50000". A zero intercept leaves only a trailing blank.
    EXPECT_EQ(LineEquationText(1, 1, 2), ",   Y = 2.00000*X - 1.00000");
    EXPECT_EQ(LineEquationText(1, 1, -0.5), ",   Y = -0.50000*X + 1.50000");
    EXPECT_EQ(LineEquationText(0, 0, 0), ",   Y = 0.00000*X ");
}

TEST_F(SlopeToolTest, EscDuringThePickLeavesThePlotAsBefore) {
    rig.SetRow(0, "x^2");
    rig.surfaces.picPlot.foreColor = 0xFF0000;
    // Red content on the surface shows that Esc restores the earlier pixels, not just a white
    // background.
    rig.surfaces.picPlot.Line(0, 0, 400, 400);
    const QImage before = plot().Image().copy();
    rig.Answer("1");
    rig.MoveTo(220);
    rig.Key(kEscKey);
    RunSlopeCommand(rig.session, SlopeCommand::Tangent);
    EXPECT_EQ(plot().Image(), before);
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_FALSE(rig.state.active);
}

}  // namespace
}  // namespace qv
