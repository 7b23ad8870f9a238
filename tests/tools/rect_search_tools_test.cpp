/*
 * Tests the rectangular search tools (zero, minimum, maximum) and the two-function intersection as
 * whole runs. Each test queues answers, pointer moves and clicks on the rig's pump, runs the tool,
 * and then checks the PromptLine text and background, compares picPlot with the image taken
 * before, and checks that the tool is inactive with the interface given back. Snapshots queued on
 * the pump capture the plot during the run, while bound marks are still shown. A found result adds
 * only a crossed circle; failures and Esc leave the plot as it was.
 */
#include "tools/rect_search_tools.h"

#include <QImage>
#include <algorithm>
#include <functional>

#include "support/gui/black_pixels.h"
#include "support/gui/tool_test_support.h"
#include "support/case_name.h"

namespace qv {
namespace {

using test::BlackInRect;
using test::ToolRig;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x808080;

// Whole runs on a 400 x 400 graph showing -10 .. 10 both ways (20 world units are 400 pixels),
// over a plot that already holds a red line.
class RectToolTest : public ::testing::Test {
protected:
    // Draws the red line and keeps a copy, so that PlotAsBefore can tell whether a run left any
    // mark.
    void SetUp() override {
        Canvas& plot = rig.surfaces.picPlot;
        plot.foreColor = 0x0000FF;
        // This runs from (0, 300) to (400, 100), which is y = x / 2 in world units across the
        // window.
        plot.Line(0, 300, 400, 100);
        before = plot.Image().copy();
    }

    void Run(RectSearch search) { RunRectSearch(rig.session, search); }
    void RunIntersection() { RunRectIntersection(rig.session); }

    // Picks both bounds by typing them.
    void TypeBounds(const std::string& left, const std::string& right) {
        // Each bound is given at its own prompt by typing an entry and Enter, with no pointer
        // move.
        rig.Answer(left);
        rig.Answer(right);
    }

    // A copy of picPlot as it stands at this point of the script.
    void Snapshot(QImage& into) {
        // The step runs only when the pump reaches it, so the image is taken after all input
        // queued earlier and before any later input. `into` must outlive the run.
        rig.pump.then([this, &into] { into = rig.surfaces.picPlot.Image().copy(); });
    }

    const Canvas& plot() const { return rig.surfaces.picPlot; }
    bool PlotAsBefore() const { return plot().Image() == before; }
    // Reads a pixel as a BGR colour with the top byte masked off, for comparison with kBlack,
    // kWhite and kGrey.
    static std::uint32_t At(const QImage& image, int x, int y) { return PixelToBgr(image.pixel(x, y)) & 0xFFFFFF; }
    bool Asked(std::string_view text) const {
        return std::find(rig.prompt.history.begin(), rig.prompt.history.end(), text) != rig.prompt.history.end();
    }
    void ExpectEnded() const {
        EXPECT_FALSE(rig.state.active);
        // A default InterfaceState has every switch on: controls, graph and plot button all given
        // back.
        EXPECT_EQ(rig.window.ui, test::InterfaceState{});
    }
    // Opens the rig's settings file anew on each call.
    IniFile Settings() const { return IniFile(rig.settingsPath()); }

    ToolRig rig;
    QImage before;
};

// One search example: the row's function, the two typed bounds, the expected PromptLine text, and
// whether that text is a found result.
struct SearchCase {
    const char* name;
    RectSearch search;
    const char* f;
    const char* left;
    const char* right;
    const char* text;
    bool found;
};

class RectSearchRunTest : public RectToolTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(RectSearchRunTest, ShowsTheResultOrTheFailure) {
    const SearchCase& c = GetParam();
    rig.SetRow(0, c.f);
    // The function number prompt comes first; row 0 is function 1.
    rig.Answer("1");
    TypeBounds(c.left, c.right);
    Run(c.search);
    EXPECT_EQ(rig.prompt.Text(), c.text);
    EXPECT_EQ(rig.prompt.background, c.found ? PromptBackground::ButtonFace : PromptBackground::Error);
    // A failure wipes both bound marks; a result adds only its crossed circle.
    EXPECT_EQ(PlotAsBefore(), !c.found);
    ExpectEnded();
}

// ZeroReversed types the bounds right to left, and ZeroBoundsTypedAsEntries gives them as
// expressions. A constant over 0 .. 8 reports X = 3 for its minimum and X = 4 for its maximum. The
// GivesUp cases fail where the requested extremum lies at an end of the range rather than inside
// it.
INSTANTIATE_TEST_SUITE_P(
    Examples, RectSearchRunTest,
    ::testing::Values(
        SearchCase{"Zero", RectSearch::Zero, "x^2-2", "0", "3", "Zero at: X = 1.4142136", true},
        SearchCase{"ZeroReversed", RectSearch::Zero, "sin(x)", "4", "3", "Zero at: X = 3.14159265359", true},
        SearchCase{"ZeroBoundsTypedAsEntries", RectSearch::Zero, "cos(x)", "pi/2", "3pi/2",
                   "Zero at: X = 4.71238898038", true},
        SearchCase{"NoSignChange", RectSearch::Zero, "x^2+1", "-1", "2", "No Sign Change", false},
        SearchCase{"ZeroWalkedPast", RectSearch::Zero, "x^2-1", "0", "2", "No Sign Change", false},
        SearchCase{"Minimum", RectSearch::Minimum, "(x-1)^2", "-5", "5", "Minimum at: X = 1.0   Y = 0.0", true},
        SearchCase{"MaximumEqualEnds", RectSearch::Maximum, "x^2", "-1", "1", "Maximum at: X = 0.0   Y = 0.0", true},
        SearchCase{"MinimumOfConstant", RectSearch::Minimum, "3", "0", "8", "Minimum at: X = 3.0   Y = 3.0", true},
        SearchCase{"MaximumOfConstant", RectSearch::Maximum, "3", "0", "8", "Maximum at: X = 4.0   Y = 3.0", true},
        SearchCase{"MinimumGivesUp", RectSearch::Minimum, "-x^2+0.1x", "-1", "1", "Could not find minimum", false},
        SearchCase{"MaximumGivesUp", RectSearch::Maximum, "x^2+0.1x", "-1", "1", "Could not find maximum", false}),
    qv::testing::CaseName());

// The crossed circle centred where the result lies, not moved to a whole pixel: a zero on the
// x axis, an extremum at its value.
TEST_F(RectToolTest, CrossedCircleAtTheResultsPosition) {
    struct Case {
        RectSearch search;
        const char* f;
        double cx, cy;
    };
    // x - 0.0125 has its zero at x = 0.0125, which is column 200 + 0.0125 * 20 = 200.25 on the
    // axis row 200. (x - 2.5)^2 + 1 has its minimum at (2.5, 1), which is (250, 180).
    for (const Case& c : {Case{RectSearch::Zero, "x-0.0125", 200.25, 200}, Case{RectSearch::Minimum, "(x-2.5)^2+1", 250, 180}}) {
        // Each case gets a fresh rig, so no earlier run's marks or settings carry over.
        ToolRig run;
        run.surfaces.picPlot.foreColor = 0x0000FF;
        run.surfaces.picPlot.Line(0, 300, 400, 100);
        run.SetRow(0, c.f);
        run.Answer("1");
        // The bounds -1 and 5 bracket both results.
        run.Answer("-1");
        run.Answer("5");
        RunRectSearch(run.session, c.search);

        Canvas expected(400, 400);
        // The expected image uses the plot's draw mode, so the marks combine with the red line in
        // the same way.
        expected.drawMode = run.surfaces.picPlot.drawMode;
        expected.foreColor = 0x0000FF;
        expected.Line(0, 300, 400, 100);
        expected.foreColor = kBlack;
        // The expected mark is a circle of radius 6 and two diagonals from (-4, ±4) to (+5, ±5)
        // about the unrounded centre.
        expected.Circle(c.cx, c.cy, 6);
        expected.Line(c.cx - 4, c.cy - 4, c.cx + 5, c.cy + 5);
        expected.Line(c.cx - 4, c.cy + 4, c.cx + 5, c.cy - 5);
        EXPECT_TRUE(run.surfaces.picPlot.Image() == expected.Image()) << c.f;
    }
}

TEST_F(RectToolTest, ResultFarOutsideTheWindowDrawsNothing) {
    struct Case {
        RectSearch search;
        const char* f;
        const char* left;
        const char* right;
        const char* textStart;
    };
    // All three results lie far outside the -10 .. 10 window: at x = 5000, at y = 1E6 and at x =
    // -1E8.
    for (const Case& c : {Case{RectSearch::Zero, "x-5000", "4000", "6001", "Zero at: X = 5000.0000"},
                          Case{RectSearch::Maximum, "-(x-1)^2+1E6", "0", "2", "Maximum at: X = 1.00000"},
                          Case{RectSearch::Minimum, "(x+1E8)^2", "-2E8", "0", "Minimum at: X = -100000000.0"}}) {
        rig.SetRow(0, c.f);
        rig.Answer("1");
        TypeBounds(c.left, c.right);
        Run(c.search);
        // rfind(..., 0) == 0 checks only that the text starts with textStart; the digits after it
        // are not checked.
        EXPECT_EQ(rig.prompt.Text().rfind(c.textStart, 0), 0u) << rig.prompt.Text();
        EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
        // The same rig is reused across cases, so each run must leave the plot exactly as before.
        EXPECT_TRUE(PlotAsBefore()) << c.f;
        ExpectEnded();
    }
}

// Every run starts its midpoint at 0: equal bounds make no step and test F(0), whatever an
// earlier run ended on.
TEST_F(RectToolTest, EqualBoundsTestTheMidpointZeroOfAFreshRun) {
    rig.SetRow(0, "x-1.5");
    rig.Answer("1");
    TypeBounds("0", "3");
    Run(RectSearch::Zero);
    ASSERT_EQ(rig.prompt.Text(), "Zero at: X = 1.50000000000");

    rig.Answer("1");
    TypeBounds("7", "7");
    // With bounds 7 .. 7 the search tests F(0) = -1.5, which is not a zero, even though the
    // previous run ended near 1.5.
    Run(RectSearch::Zero);
    EXPECT_EQ(rig.prompt.Text(), "No Sign Change");

    rig.SetRow(0, "x");
    rig.Answer("1");
    TypeBounds("7", "7");
    // With F = x, F(0) = 0 is reported as the zero, although 0 lies outside 7 .. 7.
    Run(RectSearch::Zero);
    EXPECT_EQ(rig.prompt.Text(), "Zero at: X = 0.00000000000");
}

// Left bound at column 300 (x = 5), right bound at column 100 (x = -5) on y = x, line width 2.
TEST_F(RectToolTest, BoundMarksCircleTheCurveAndPointAtTheBoundsColumn) {
    rig.SetRow(0, "x");
    QImage left, both;
    rig.Answer("1");
    // MoveTo's default y of 100 plays no part: the marks sit on the curve y = x, at row 100 for x
    // = 5 and row 300 for x = -5.
    rig.MoveTo(300);
    Snapshot(left);
    rig.Click();
    rig.MoveTo(100);
    Snapshot(both);
    Run(RectSearch::Zero);

    // The left bound: circle of radius 3 about (300, 100), arrow tip at (300, 80) pointing right.
    EXPECT_EQ(At(left, 300, 97), kBlack);
    EXPECT_EQ(At(left, 300, 103), kBlack);
    // The circle's centre stays white, because only its ring is drawn.
    EXPECT_EQ(At(left, 300, 100), kWhite);
    EXPECT_EQ(At(left, 300, 80), kBlack);
    EXPECT_EQ(At(left, 295, 80), kBlack);
    // The arrow runs left from its tip, so the pixel right of column 300 stays white.
    EXPECT_EQ(At(left, 301, 80), kWhite);
    // Both: the left marks stay, the right bound's arrow points left from (100, 80).
    EXPECT_EQ(At(both, 300, 80), kBlack);
    EXPECT_EQ(At(both, 300, 97), kBlack);
    EXPECT_EQ(At(both, 100, 80), kBlack);
    EXPECT_EQ(At(both, 105, 80), kBlack);
    // The right bound's arrow runs right from its tip, which leaves column 99 white.
    EXPECT_EQ(At(both, 99, 80), kWhite);
    EXPECT_EQ(At(both, 100, 297), kBlack);
    // A bound's prompt shows its x with eight decimals.
    EXPECT_TRUE(Asked("Right Bound: X = -5.00000000"));
}

// Just above the top edge Maximum still circles the candidate (part of it shows at the top);
// Zero and Minimum circle only a point strictly inside.
TEST_F(RectToolTest, OnlyMaximumCirclesAPointAboveTheWindow) {
    for (RectSearch search : {RectSearch::Zero, RectSearch::Minimum, RectSearch::Maximum}) {
        ToolRig run;
        // The constant 10.1 lies just above the top edge at 10, at row 200 - 202 = -2, so only the
        // part of a circle below row 0 can show.
        run.SetRow(0, "10.1");
        QImage shown;
        run.Answer("1");
        run.MoveTo(200);
        // No click is queued, so after this snapshot the script runs out and the pump reports
        // closing, which ends the run.
        run.pump.then([&] { shown = run.surfaces.picPlot.Image().copy(); });
        RunRectSearch(run.session, search);

        // Wraps the snapshot in a Canvas so that BlackInRect and Point can read it.
        Canvas image(400, 400);
        image.Image() = shown;
        EXPECT_EQ(BlackInRect(image, 190, 0, 211, 3) > 0, search == RectSearch::Maximum);
        // The arrow at row 80 is drawn for every search, including those that draw no circle.
        EXPECT_EQ(image.Point(200, 80), kBlack);
    }
}

TEST_F(RectToolTest, UndefinedCandidateIsNotMarkedButCanBeAccepted) {
    // sqr(x) has no value left of 0, so the candidate at x = -5 (column 100) gets no mark, yet the
    // click still takes it as the left bound.
    rig.SetRow(0, "sqr(x)");
    QImage shown;
    rig.Answer("1");
    rig.MoveTo(100);
    Snapshot(shown);
    rig.Click();
    rig.MoveTo(300);
    Run(RectSearch::Zero);
    EXPECT_TRUE(shown == before);
    EXPECT_TRUE(Asked("Left Bound: X = -5.00000000"));
    EXPECT_TRUE(Asked("Right Bound: X = 5.00000000"));
}

// A restricted domain 0 .. 5 is swept by the whole width; the marks stay at the window position.
TEST_F(RectToolTest, RestrictedDomainPicksAcrossTheWidthAndMarksAtTheWindowPosition) {
    rig.SetRow(0, "x");
    rig.window.rows[0].settings.restricted = 1;
    rig.window.rows[0].settings.max = 5;
    QImage shown;
    rig.Answer("1");
    // The domain 0 .. 5 is spread over all 400 columns, so column 200 picks x = 2.5. That point
    // sits at window column 250, at row 150 on y = x, which puts the circle's top at row 147.
    rig.MoveTo(200);
    Snapshot(shown);
    Run(RectSearch::Zero);
    EXPECT_TRUE(Asked("Left Bound: X = 2.50000000"));
    EXPECT_EQ(At(shown, 250, 80), kBlack);
    EXPECT_EQ(At(shown, 250, 147), kBlack);
    // Nothing is drawn at the pointer's own column.
    EXPECT_EQ(At(shown, 200, 80), kWhite);
}

TEST_F(RectToolTest, PolarOrParametricSlotIsRefusedBeforeAnyBound) {
    for (PlotMode mode : {PlotMode::Polar, PlotMode::Parametric}) {
        rig.SetRow(0, "1", mode, "t");
        rig.Answer("1");
        // The mode is checked right after the function number, so no bound prompt is ever shown.
        Run(RectSearch::Minimum);
        EXPECT_EQ(rig.prompt.Text(), "Function Type Mismatch");
        EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
        EXPECT_FALSE(Asked("Left Bound: X = 0.00000000"));
        EXPECT_TRUE(PlotAsBefore());
        ExpectEnded();
    }
}

// Esc at every wait leaves the plot as it was and the PromptLine blank.
TEST_F(RectToolTest, EscAtEveryStageLeavesThePlotAsBefore) {
    struct Case {
        const char* stage;
        bool intersection;
        std::function<void(ToolRig&)> script;
    };
    // Each script ends with Esc at a different wait. The one rig is reused, so each run must
    // consume its whole script and leave the plot unchanged for the next case.
    const std::vector<Case> cases = {
        {"function number", false, [](ToolRig& r) { r.Key(kEscKey); }},
        {"left bound", false, [](ToolRig& r) { r.Answer("1"); r.MoveTo(300); r.Key(kEscKey); }},
        {"right bound", false, [](ToolRig& r) { r.Answer("1"); r.MoveTo(300); r.Click(); r.MoveTo(100); r.Key(kEscKey); }},
        {"first function", true, [](ToolRig& r) { r.Key(kEscKey); }},
        {"second function", true, [](ToolRig& r) { r.Answer("1"); r.Key(kEscKey); }},
        {"intersection left bound", true, [](ToolRig& r) { r.Answer("1"); r.Answer("2"); r.MoveTo(300); r.Key(kEscKey); }},
        {"intersection right bound", true,
         [](ToolRig& r) { r.Answer("1"); r.Answer("2"); r.MoveTo(300); r.Click(); r.MoveTo(100); r.Key(kEscKey); }},
    };
    rig.SetRow(0, "x");
    rig.SetRow(1, "2-x");
    for (const Case& c : cases) {
        c.script(rig);
        if (c.intersection) {
            RunIntersection();
        } else {
            Run(RectSearch::Maximum);
        }
        EXPECT_TRUE(PlotAsBefore()) << c.stage;
        EXPECT_EQ(rig.prompt.Text(), "") << c.stage;
        EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace) << c.stage;
        // Esc must be the last step read, since leftover steps would feed the next case.
        EXPECT_TRUE(rig.pump.exhausted()) << c.stage;
        ExpectEnded();
    }
}

struct IntersectionCase {
    const char* name;
    const char* f1;
    const char* f2;
    const char* left;
    const char* right;
    const char* text;
};

class IntersectionRunTest : public RectToolTest, public ::testing::WithParamInterface<IntersectionCase> {};

TEST_P(IntersectionRunTest, ShowsTheResultOrTheFailure) {
    const IntersectionCase& c = GetParam();
    rig.SetRow(0, c.f1);
    rig.SetRow(1, c.f2);
    rig.Answer("1");
    rig.Answer("2");
    TypeBounds(c.left, c.right);
    RunIntersection();
    EXPECT_EQ(rig.prompt.Text(), c.text);
    // A found result is recognised by the start of its text, so these cases need no found flag.
    const bool found = std::string_view(c.text).rfind("Intersection at", 0) == 0;
    EXPECT_EQ(rig.prompt.background, found ? PromptBackground::ButtonFace : PromptBackground::Error);
    EXPECT_EQ(PlotAsBefore(), !found);
    ExpectEnded();
}

// Each failure reads "Cannot find intersection": curves that never meet, a function with no value
// over part of the range, or a text that never evaluates.
INSTANTIATE_TEST_SUITE_P(
    Examples, IntersectionRunTest,
    ::testing::Values(
        IntersectionCase{"Lines", "x", "2-x", "0", "3", "Intersection at: X = 1.00000000000, Y = 1.00000000000"},
        IntersectionCase{"SquareAndTwo", "x^2", "2", "0", "3", "Intersection at: X = 1.4142136, Y = 2.0000000"},
        IntersectionCase{"NoCrossing", "x^2", "-1", "-2", "2", "Cannot find intersection"},
        IntersectionCase{"DriftIntoTheUndefined", "sqr(x)", "0", "-1", "1", "Cannot find intersection"},
        // No syntax test at the prompts: a text that never evaluates just finds nothing.
        IntersectionCase{"UnreadableText", "2*(x", "0", "-1", "1", "Cannot find intersection"}),
    qv::testing::CaseName());

TEST_F(RectToolTest, IntersectionMarksAtTheResultInBlack) {
    rig.SetRow(0, "x");
    rig.SetRow(1, "2-x");
    rig.Answer("1");
    rig.Answer("2");
    TypeBounds("0", "3");
    RunIntersection();
    // Crossed circle about (220, 180): its ring and the centre of its cross.
    EXPECT_EQ(plot().Point(226, 180), kBlack);
    EXPECT_EQ(plot().Point(220, 180), kBlack);
    EXPECT_EQ(plot().Point(220, 60), kWhite);  // no grey line left
}

// Grey lines the whole height at both bound columns, with the arrows, also where a curve has no
// value (sqr(x) at x = -5).
TEST_F(RectToolTest, IntersectionBoundsAreGreyLinesWithArrows) {
    rig.SetRow(0, "sqr(x)");
    rig.SetRow(1, "1");
    QImage both;
    rig.Answer("1");
    rig.Answer("2");
    // Columns 100 and 300 pick x = -5 and x = 5.
    rig.MoveTo(100);
    rig.Click();
    rig.MoveTo(300);
    Snapshot(both);
    RunIntersection();
    for (int column : {100, 300}) {
        // Rows 0 and 399 are the top and bottom of the 400-pixel graph.
        EXPECT_EQ(At(both, column, 0), kGrey) << column;
        EXPECT_EQ(At(both, column, 399), kGrey) << column;
        EXPECT_EQ(At(both, column, 80), kBlack) << column;
    }
    EXPECT_EQ(At(both, 305, 80), kBlack);  // the right bound's arrow on the left of its line
    EXPECT_EQ(At(both, 95, 80), kBlack);   // the left bound's on the right
}

TEST_F(RectToolTest, IntersectionSweepsTheOverlapOfBothDomains) {
    rig.SetRow(0, "x");
    rig.SetRow(1, "2-x");
    rig.window.rows[0].settings.restricted = 1;
    rig.window.rows[0].settings.max = 5;
    rig.window.rows[1].settings.restricted = 1;
    rig.window.rows[1].settings.min = 2;
    rig.window.rows[1].settings.max = 8;
    rig.Answer("1");
    rig.Answer("2");
    // The overlap of 0 .. 5 and 2 .. 8 is 2 .. 5, spread over 400 columns: column 0 gives 2 and
    // column 200 gives 2 + 3 * 200 / 400 = 3.5. With no click, the run ends when the script runs
    // out.
    rig.MoveTo(0);
    rig.MoveTo(200);
    RunIntersection();
    EXPECT_TRUE(Asked("Left Bound: X = 2.00000000"));
    EXPECT_TRUE(Asked("Left Bound: X = 3.50000000"));
}

// The RectInter answers are stored as soon as given, before any check; "exit" never is.
TEST_F(RectToolTest, IntersectionFunctionPrompts) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;  // typed at the prompts; "<Esc>" presses Esc
        const char* text;
        const char* first;
        const char* second;
    };
    // first and second are the stored numbers expected afterwards, and both start at 4 in every
    // case. An answer of 7 or a word is taken as function 1, and 1 is what gets stored.
    const std::vector<Case> cases = {
        {"the same function twice", {"3", "3"}, "Must choose two different functions", "3", "3"},
        {"out of range picks function 1", {"7", "1"}, "Must choose two different functions", "1", "1"},
        {"a word picks function 1", {"abc", "1"}, "Must choose two different functions", "1", "1"},
        {"Esc at the second prompt", {"3", "<Esc>"}, "", "3", "4"},
        {"Esc at the first prompt", {"<Esc>"}, "", "4", "4"},
        {"polar first function", {"4"}, "Function Type Mismatch", "4", "4"},
        {"polar before unticked", {"1", "4"}, "Function Type Mismatch", "1", "4"},
        {"unticked second function", {"1", "2"}, "Function is not enabled", "1", "2"},
    };
    rig.SetRow(0, "x");
    rig.SetRow(2, "x^2");
    rig.SetRow(3, "1", PlotMode::Polar);
    // Row 3 (function 4) is both polar and unticked, and row 1 (function 2) was never set. The
    // "polar before unticked" case therefore shows that the mode is checked before the tick.
    rig.window.rows[3].enabled = false;
    for (const Case& c : cases) {
        // Both stored numbers are reset to 4 before each case, which is why the prompts offer <4>.
        Settings().writeText(settings_file::kIntersectFirst, "4");
        Settings().writeText(settings_file::kIntersectSecond, "4");
        for (const std::string& answer : c.answers) {
            if (answer == "<Esc>") {
                rig.Key(kEscKey);
            } else {
                rig.Answer(answer);
            }
        }
        RunIntersection();
        EXPECT_EQ(rig.prompt.Text(), c.text) << c.name;
        EXPECT_EQ(Settings().readText(settings_file::kIntersectFirst), c.first) << c.name;
        EXPECT_EQ(Settings().readText(settings_file::kIntersectSecond), c.second) << c.name;
        EXPECT_TRUE(PlotAsBefore()) << c.name;
        ExpectEnded();
    }
    // The stored 4 is offered as the default at both prompts.
    EXPECT_TRUE(Asked("First Function Number? [1 to 4] <4>: "));
    EXPECT_TRUE(Asked("Second Function Number? [1 to 4] <4>: "));
}

}  // namespace
}  // namespace qv
