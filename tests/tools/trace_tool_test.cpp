#include "tools/trace_tool.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/gui/tool_test_support.h"
#include "tools/prompt_line.h"
#include "tools/rect_search_tools.h"

namespace qv {
namespace {

using test::ToolRig;

constexpr std::uint32_t kBlack = 0x000000;

// Whole traces on a 400 x 400 graph showing -10 .. 10 both ways: a pixel is 0.05 wide, pixel
// (200, 200) is the origin.
class TraceTest : public ::testing::Test {
protected:
    void Run() { trace.Run(rig.session); }
    // What the trace read out, one entry per update.
    const std::vector<std::string>& Readouts() const { return rig.prompt.announced; }
    // picPlot as it stands at this point of the script.
    void Snapshot(QImage& into) {
        rig.pump.then([this, &into] { into = rig.surfaces.picPlot.Image().copy(); });
    }
    static std::uint32_t At(const QImage& image, int x, int y) { return PixelToBgr(image.pixel(x, y)) & 0xFFFFFF; }
    static bool AnyBlackNear(const QImage& image, int cx, int cy, int reach) {
        for (int y = cy - reach; y <= cy + reach; ++y) {
            for (int x = cx - reach; x <= cx + reach; ++x) {
                if (image.valid(x, y) && At(image, x, y) == kBlack) return true;
            }
        }
        return false;
    }
    void Escape() { rig.Key(kEscKey); }

    ToolRig rig;
    Trace trace;
};

TEST_F(TraceTest, RectangularFollowsThePointerAndTheKeys) {
    rig.SetRow(0, "x^2");
    QImage atPointer;
    rig.MoveTo(225);  // x = 1.25
    Snapshot(atPointer);
    rig.Cursor(CursorKey::Right);
    rig.Cursor(CursorKey::ShiftRight);
    rig.Cursor(CursorKey::ShiftLeft);
    rig.Cursor(CursorKey::Left);
    rig.Cursor(CursorKey::Home);
    rig.Cursor(CursorKey::End);
    Escape();
    Run();
    // The only enabled slot is traced without asking for its number.
    for (const std::string& text : rig.prompt.history) EXPECT_EQ(text.find("Function Number"), std::string::npos);
    const std::vector<std::string> expected = {
        "F1: x = 1.25  y = 1.5625", "F1: x = 1.3  y = 1.69", "F1: x = 1.8  y = 3.24", "F1: x = 1.3  y = 1.69",
        "F1: x = 1.25  y = 1.5625", "F1: x = -10  y = 100",  "F1: x = 10  y = 100",
    };
    // The first round shows the pointer's last position (0, 0) before the move arrives.
    ASSERT_GE(Readouts().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(Readouts().end() - static_cast<long>(expected.size()), Readouts().end()),
              expected);
    // The dot on the curve: (1.25, 1.5625) is pixel (225, 168.75), rounded to row 169.
    EXPECT_EQ(At(atPointer, 225, 169), kBlack);
    EXPECT_EQ(At(atPointer, 225 - kTraceArmReach, 169), kBlack);
    EXPECT_EQ(At(atPointer, 225, 169 + kTraceArmReach), kBlack);
}

TEST_F(TraceTest, ADomainGapSaysUndefinedAndDrawsNoDot) {
    rig.SetRow(0, "sqr(x)");
    QImage inGap, onCurve;
    rig.MoveTo(180);  // x = -1
    Snapshot(inGap);
    rig.MoveTo(300);  // x = 5
    Snapshot(onCurve);
    Escape();
    Run();
    EXPECT_NE(std::find(Readouts().begin(), Readouts().end(), "F1: x = -1  undefined"), Readouts().end());
    EXPECT_EQ(Readouts().back(), "F1: x = 5  y = 2.2361");
    EXPECT_FALSE(AnyBlackNear(inGap, 180, 200, kTraceArmReach));
    // sqrt(5) = 2.236 lies on row (10 - 2.236) * 20 = 155.3.
    EXPECT_EQ(At(onCurve, 300, 155), kBlack);
}

TEST_F(TraceTest, PolarAndParametricTakeTheParameterNearestThePointer) {
    struct Case {
        const char* name;
        PlotMode mode;
        const char* f;
        const char* y;
        int px, py;
        const char* readout;
        int dotX, dotY;
    };
    const Case cases[] = {
        // The unit circle: the pointer straight above the pole picks a = pi/2.
        {"PolarCircle", PlotMode::Polar, "1", "", 200, 180, "F1: a = 1.5708  x = 0  y = 1", 200, 180},
        // The pointer off the curve: the nearest point of the circle of radius 2 towards it.
        {"PolarOffCurve", PlotMode::Polar, "2", "", 260, 200, "F1: a = 0  x = 2  y = 0", 240, 200},
        {"Parabola", PlotMode::Parametric, "t", "t^2", 240, 120, "F1: t = 2  x = 2  y = 4", 240, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRig run;
        run.SetRow(0, c.f, c.mode, c.y);
        QImage shown;
        run.MoveTo(c.px, c.py);
        run.pump.then([&] { shown = run.surfaces.picPlot.Image().copy(); });
        run.Key(kEscKey);
        Trace t;
        t.Run(run.session);
        ASSERT_FALSE(run.prompt.announced.empty());
        EXPECT_EQ(run.prompt.announced.back(), c.readout);
        EXPECT_EQ(At(shown, c.dotX, c.dotY), kBlack);
    }
}

TEST_F(TraceTest, UpAndDownMoveToTheOtherEnabledSlotsAtTheSameX) {
    rig.SetRow(0, "x^2");
    rig.SetRow(2, "x");
    rig.SetRow(3, "1", PlotMode::Polar);
    rig.Answer("1");
    rig.MoveTo(210);  // x = 0.5
    rig.Cursor(CursorKey::Down);
    rig.Cursor(CursorKey::Down);
    rig.Cursor(CursorKey::Down);
    rig.Cursor(CursorKey::Up);
    Escape();
    Run();
    const std::vector<std::string> expected = {
        "F1: x = 0.5  y = 0.25",
        // Slot 2 is not enabled and is passed over.
        "F3: x = 0.5  y = 0.5",
        // The circle's point nearest to (0.5, 0.5).
        "F4: a = 0.7854  x = 0.7071  y = 0.7071",
        // Round to the first slot, at the circle point's x.
        "F1: x = 0.7071  y = 0.5",
        // Back up to the circle, at its point nearest to (0.7071, 0.5).
        "F4: a = 0.6155  x = 0.8165  y = 0.5774",
    };
    ASSERT_GE(Readouts().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(Readouts().end() - static_cast<long>(expected.size()), Readouts().end()),
              expected);
}

// The number written after `label` (up to a blank, a comma or the end), if there is one.
std::optional<std::string> NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + label.size();
    return text.substr(start, text.find_first_of(" ,", start) - start);
}

// Two written numbers agree when they differ by less than half a unit of the coarser one's last
// decimal: a tool writes a zero in as many decimals as its bisection's tolerance allowed.
void ExpectSameValue(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    ASSERT_TRUE(a && b);
    auto decimals = [](const std::string& s) {
        const std::size_t point = s.find('.');
        return point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
    };
    const double tolerance = 0.5 * std::pow(10.0, -std::min(decimals(*a), decimals(*b))) + 1e-12;
    EXPECT_NEAR(std::stod(*a), std::stod(*b), tolerance) << *a << " / " << *b;
}

TEST_F(TraceTest, PointsOfInterestLandWhereTheSearchToolsLand) {
    struct Case {
        const char* name;
        const char* f;
        const char* f2;  // a second slot, for an intersection
        int key;
        int startPx;
        std::function<void(ToolSession&)> tool;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"ZeroOfSine", "sin(x)", "", 'z', 240, [](ToolSession& s) { RunRectSearch(s, RectSearch::Zero); }, "3", "4"},
        {"ZeroOfRootTwo", "x^2-2", "", 'Z', 200, [](ToolSession& s) { RunRectSearch(s, RectSearch::Zero); }, "0", "3"},
        {"Minimum", "(x-1)^2", "", 'm', 100, [](ToolSession& s) { RunRectSearch(s, RectSearch::Minimum); }, "-5", "5"},
        {"Maximum", "-(x-1)^2", "", 'x', 100, [](ToolSession& s) { RunRectSearch(s, RectSearch::Maximum); }, "-5", "5"},
        {"Intersection", "sin(x)", "cos(x)", 'i', 200, RunRectIntersection, "0", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool pair = std::string(c.f2).size() > 0;
        ToolRig tool;
        tool.SetRow(0, c.f);
        if (pair) tool.SetRow(1, c.f2);
        tool.Answer("1");
        if (pair) tool.Answer("2");
        tool.Answer(c.left);
        tool.Answer(c.right);
        c.tool(tool.session);
        const std::string found = tool.prompt.Text();

        ToolRig run;
        run.SetRow(0, c.f);
        if (pair) run.SetRow(1, c.f2);
        if (pair) run.Answer("1");
        run.MoveTo(c.startPx);
        run.Key(c.key);
        run.Key(kEscKey);
        Trace t;
        t.Run(run.session);
        ASSERT_FALSE(run.prompt.announced.empty());
        const std::string readout = run.prompt.announced.back();
        SCOPED_TRACE(readout + " / " + found);
        ExpectSameValue(NumberAfter(readout, "x = "), NumberAfter(found, "X = "));
        // A zero's Y is not written by the tool.
        if (NumberAfter(found, "Y = ")) ExpectSameValue(NumberAfter(readout, "y = "), NumberAfter(found, "Y = "));
    }
}

TEST_F(TraceTest, JumpsFollowTheDirectionOfTravelAndSayWhenNothingIsLeft) {
    rig.SetRow(0, "sin(x)");
    rig.MoveTo(240);  // x = 2
    rig.Key('z');
    rig.Key('z');
    rig.Cursor(CursorKey::Left);
    rig.Key('z');
    rig.Cursor(CursorKey::Home);
    rig.Cursor(CursorKey::Left);  // at the left edge, travelling left
    rig.Key('z');
    Escape();
    Run();
    const std::vector<std::string> expected = {
        "F1: x = 3.14159265359  y = 0.00000000000  zero",
        "F1: x = 6.28318530718  y = 0.00000000000  zero",
        "F1: x = 6.2332  y = -0.05",
        "F1: x = 3.14159265359  y = 0.00000000000  zero",
        "F1: x = -10  y = 0.544",
        "F1: x = -10  y = 0.544",
        "F1: x = -10  y = 0.544  (no zero this way)",
    };
    ASSERT_GE(Readouts().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(Readouts().end() - static_cast<long>(expected.size()), Readouts().end()),
              expected);
}

TEST_F(TraceTest, MarksThePointsOfInterestWhileRunningAndLeavesOnlyDroppedLabels) {
    rig.SetRow(0, "x^2-4");
    const QImage before = rig.surfaces.picPlot.Image().copy();
    QImage running;
    rig.MoveTo(300);
    Snapshot(running);
    Escape();
    Run();
    // Hollow circles at the zeros (-2, 0) and (2, 0) and at the minimum (0, -4): centre white,
    // rim black.
    for (const auto& [x, y] : {std::pair{160, 200}, std::pair{240, 200}, std::pair{200, 280}}) {
        EXPECT_EQ(At(running, x + kInterestMarkRadius, y), kBlack) << x << "," << y;
        EXPECT_NE(At(running, x, y), kBlack) << x << "," << y;
    }
    EXPECT_TRUE(rig.surfaces.picPlot.Image() == before);
    EXPECT_FALSE(rig.state.active);
    EXPECT_EQ(rig.window.ui, test::InterfaceState{});
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);

    ToolRig labelled;
    labelled.SetRow(0, "x^2");
    labelled.MoveTo(230);  // x = 1.5
    labelled.Key(kEnterKey);
    labelled.MoveTo(260);
    labelled.Key(kEscKey);
    Trace t;
    t.Run(labelled.session);
    // The point label's dot at (1.5, 2.25) stays, the trace's own marks do not.
    const QImage after = labelled.surfaces.picPlot.Image();
    EXPECT_EQ(At(after, 230, 155), kBlack);
    EXPECT_FALSE(AnyBlackNear(after, 260, 20, 3));
    EXPECT_EQ(At(after, 200 + kInterestMarkRadius, 200), 0xFFFFFFu);
}

TEST_F(TraceTest, MovesToAParameterFromOutsideAndTellsItsListener) {
    rig.SetRow(0, "x^2");
    std::vector<std::pair<double, SlotPoint>> told;
    trace.SetListener([&told](int slot, double q, const SlotPoint& p) {
        EXPECT_EQ(slot, 0);
        told.emplace_back(q, p);
    });
    EXPECT_FALSE(trace.MoveTo(3));
    bool accepted = false;
    rig.MoveTo(220);
    rig.pump.then([&] { accepted = trace.MoveTo(-0.5); });
    Escape();
    Run();
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(trace.running());
    EXPECT_EQ(Readouts().back(), "F1: x = -0.5  y = 0.25");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().first, -0.5);
    EXPECT_EQ(told.back().second.y, 0.25);
    EXPECT_EQ(told.size(), Readouts().size());
}

TEST_F(TraceTest, AsksForTheFunctionAsTheOtherToolsDo) {
    rig.SetRow(0, "x");
    rig.SetRow(1, "x");
    rig.window.rows[1].enabled = false;
    rig.SetRow(2, "2*(x");
    rig.Answer("2");
    Run();
    EXPECT_EQ(rig.prompt.Text(), "Function is not enabled");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    EXPECT_FALSE(rig.state.active);

    rig.Answer("3");
    Run();
    EXPECT_EQ(rig.prompt.Text(), "Syntax Error");
    EXPECT_FALSE(rig.state.active);
}

// A relation has no parameter to follow, even as the only enabled row.
TEST_F(TraceTest, ARelationIsRefusedEvenAlone) {
    rig.SetRow(0, "x^2+y^2=4", PlotMode::Relation);
    rig.Answer("1");
    Run();
    EXPECT_EQ(rig.prompt.Text(), "R1 is a relation; this tool needs a function");
    EXPECT_FALSE(rig.state.active);
}

// The real PromptLine: its accessible value is the read-out while the trace runs, and each update
// is announced.
TEST_F(TraceTest, ReadoutReachesAssistiveTechnology) {
    QLineEdit box;
    box.setReadOnly(true);
    PromptLine line(box);
    ToolSession session(
        {rig.window, line, rig.surfaces, rig.pump, rig.evaluator, IniFile(rig.settingsPath()), rig.state});
    rig.SetRow(0, "x^2");
    std::vector<std::pair<std::string, int>> heard;
    auto listen = [&] {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(accessible, nullptr);
        heard.emplace_back(accessible->text(QAccessible::Value).toStdString(), line.announcements());
    };
    rig.MoveTo(225);
    rig.pump.then(listen);
    rig.Cursor(CursorKey::Right);
    rig.pump.then(listen);
    Escape();
    trace.Run(session);
    const std::vector<std::pair<std::string, int>> expected = {{"F1: x = 1.25  y = 1.5625", 1},
                                                               {"F1: x = 1.3  y = 1.69", 2}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace qv
