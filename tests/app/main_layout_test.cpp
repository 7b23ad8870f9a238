/*
 * Checks the geometry behind the main window using plain numbers and no shown window. SquareWindow
 * stretches the Y limits so that one unit spans as many pixels on both axes. The tests also cover
 * the minimum outer size, where LayoutGraph puts the graph and the PromptLine, and where
 * LayoutFunctionRow puts a row's controls in each mode. FormResizeGate decides which layout step a
 * resize may run around a minimise or an open dialog.
 */
#include <gtest/gtest.h>

#include "app/form_resize_gate.h"
#include "app/main_layout.h"
#include "view/view_window.h"

namespace qv {
namespace {

TEST(SquareWindow, StretchesYAboutItsCentreToTheGraphProportions) {
    struct Case {
        ViewWindow in;
        int width, height;
        double ymin, ymax;
    };
    // The reversed case still comes out ascending: the centre is 1 and the span is 10/400·400 =
    // 10, so the limits are -4 and 6. The empty range opens to 1/100·50 = 0.5 about 100.
    const Case cases[] = {
        {{-10, 10, -2, 6}, 400, 300, -5.5, 9.5},      // u = 0.05, centre 2
        {{-5, 5, -5, 5}, 400, 300, -3.75, 3.75},      // the reset window
        {{0, 1, 100, 100}, 100, 50, 99.75, 100.25},   // an empty Y range opens up
        {{-5, 5, 3, -1}, 400, 400, -4, 6},            // reversed Y: the centre is still kept
    };
    for (const Case& c : cases) {
        const ViewWindow out = SquareWindow(c.in, c.width, c.height);
        EXPECT_DOUBLE_EQ(out.ymin, c.ymin) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(out.ymax, c.ymax);
        EXPECT_EQ(out.xmin, c.in.xmin);
        EXPECT_EQ(out.xmax, c.in.xmax);
    }
}

// A zero or negative width or height gives no pixel size to divide by, so both Y limits come back
// unchanged.
TEST(SquareWindow, SurfaceWithoutAreaLeavesTheWindowAsItIs) {
    const ViewWindow w{-10, 10, -2, 6};
    for (auto [width, height] : {std::pair{0, 300}, std::pair{400, 0}, std::pair{-3, 10}}) {
        const ViewWindow out = SquareWindow(w, width, height);
        EXPECT_EQ(out.ymin, -2);
        EXPECT_EQ(out.ymax, 6);
    }
}

TEST(MinimumOuterSize, SidesBelow7000TwipsGrowTo467Pixels) {
    // 7000 twips are 466.67 pixels: 466 is below the minimum, 467 is not.
    EXPECT_EQ(ApplyMinimumOuterSize({300, 200}), QSize(467, 467));
    EXPECT_EQ(ApplyMinimumOuterSize({466, 900}), QSize(467, 900));
    EXPECT_EQ(ApplyMinimumOuterSize({467, 467}), QSize(467, 467));
    EXPECT_EQ(ApplyMinimumOuterSize({612, 553}), QSize(612, 553));
}

// The graph keeps 5 pixels at the left, right and bottom and starts at y 116, and the PromptLine
// takes the last 25 rows. So 529 − 25 = 504, 504 − 5 − 116 = 383, and 612 − 10 = 602. The large
// case is 1610 − 10 = 1600 and 1146 − 25 − 5 − 116 = 1000.
TEST(LayoutGraph, DisplayFillsTheClientBelowTheControlsAboveThePromptLine) {
    const GraphLayout layout = LayoutGraph({612, 529});
    EXPECT_EQ(layout.display, QRect(5, 116, 602, 383));
    EXPECT_EQ(layout.menuLineEnd, 612);
    EXPECT_EQ(layout.prompt, QRect(0, 504, 612, 25));

    const GraphLayout large = LayoutGraph({1610, 1146});
    EXPECT_EQ(large.display, QRect(5, 116, 1600, 1000));
    EXPECT_EQ(large.prompt, QRect(0, 1121, 1610, 25));
}

// Width 8 less its 10 pixels of margin, and height 100 less 146, would both be negative, so each
// is clamped to zero.
TEST(LayoutGraph, ClientSmallerThanTheControlsGivesAnEmptyGraphNotANegativeOne) {
    const GraphLayout layout = LayoutGraph({8, 100});
    EXPECT_EQ(layout.display.size(), QSize(0, 0));
}

// Row 2 sits at y 8 + 24·2 = 56. txtF runs from 328 to 30 pixels short of the right edge, 612 −
// 328 − 30 = 254. boxF starts at the label and reaches one pixel past txtF above, below and to the
// right.
TEST(LayoutFunctionRow, NonParametricRowGivesTheFBoxTheWholeWidth) {
    for (int mode : {1, 2}) {
        const FunctionRowGeometry g = LayoutFunctionRow(2, 612, PlotModeFromNumber(mode));
        EXPECT_EQ(g.txtF, QRect(328, 56, 254, 19)) << mode;
        EXPECT_EQ(g.boxF, QRect(288, 55, 295, 21));
        EXPECT_EQ(g.cmdFsettings, QRect(589, 57, 17, 17));
        EXPECT_EQ(g.chkF, QRect(271, 57, 17, 17));
        EXPECT_EQ(g.lblF, QRect(288, 56, 41, 19));
    }
}

// In parametric mode the space from 328 to 30 short of the edge is halved. F keeps half less 40,
// and the Y label and Y box take the rest.
TEST(LayoutFunctionRow, ParametricRowSplitsItsWidthBetweenFAndY) {
    const FunctionRowGeometry g = LayoutFunctionRow(0, 612, PlotMode::Parametric);
    EXPECT_EQ(g.txtF, QRect(328, 8, 102, 19));  // (612 - 328) / 2 - 40
    EXPECT_EQ(g.lblP, QRect(440, 8, 41, 19));
    EXPECT_EQ(g.txtP, QRect(481, 8, 101, 19));
    EXPECT_EQ(g.boxP, QRect(439, 7, 144, 21));
    EXPECT_EQ(g.boxF, QRect(288, 7, 143, 21));
    EXPECT_EQ(g.cmdFsettings.left(), 589);
    // The F box and the Y box end 30 pixels before the client's right edge together.
    EXPECT_EQ(g.txtP.right() + 1, 612 - 30);
}

// Half a pixel rounds to the even neighbour, so one case rounds down and the other rounds up.
TEST(LayoutFunctionRow, HalfPixelWidthsRoundToEven) {
    EXPECT_EQ(LayoutFunctionRow(0, 613, PlotMode::Parametric).txtF.width(), 102);  // 102.5
    EXPECT_EQ(LayoutFunctionRow(0, 615, PlotMode::Parametric).txtF.width(), 104);  // 103.5
}

// The first argument says whether the window is minimised, and a false second argument stands for
// an open dialog. A minimise sets skipNextResize so that the restore after it is stopped too, and
// that stopped call clears the flag.
TEST(FormResizeGate, MinimiseAndTheRestoreAfterItLayNothingOut) {
    using Step = FormResizeGate::Step;
    FormResizeGate gate;
    EXPECT_EQ(gate.Next(false, true), Step::GraphAndRows);
    EXPECT_EQ(gate.Next(true, true), Step::Stop);  // minimised
    EXPECT_TRUE(gate.skipNextResize());
    EXPECT_EQ(gate.Next(false, true), Step::Stop);  // the restore
    EXPECT_FALSE(gate.skipNextResize());
    EXPECT_EQ(gate.Next(false, true), Step::GraphAndRows);
    EXPECT_EQ(gate.Next(false, false), Step::RowsOnly);  // a dialog is open
}

}  // namespace
}  // namespace qv
