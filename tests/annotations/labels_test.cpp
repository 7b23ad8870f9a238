/*
 * Tests the text and point label tools on a test rig: each test queues prompt answers, pointer
 * moves, clicks or keys, then runs the tool once on the rig's session. Results are read from
 * picPlot by counting black pixels in rectangles, from the prompt's history and final state, and
 * from the settings file. LabelTest starts from a red stroke and a copy of picPlot, so cancelled
 * runs can be compared with the plot as it was and finished ones can check the stroke survived.
 */
#include "annotations/labels.h"

#include "support/gui/black_pixels.h"
#include "support/gui/tool_test_support.h"
#include "document/ini_file.h"
#include "support/case_name.h"

namespace qv {
namespace {

using test::BlackInRect;

constexpr std::uint32_t kRed = 0x0000FF;

// A 400 x 400 graph showing -10 .. 10 both ways, a red stroke already on picPlot.
class LabelTest : public ::testing::Test {
protected:
    // copy() detaches the saved image from picPlot's data, so comparisons against before see the
    // plot as it stood ahead of the tool.
    LabelTest() {
        Canvas& plot = rig.surfaces.picPlot;
        plot.foreColor = kRed;
        plot.Line(10, 10, 60, 10);
        before = plot.Image().copy();
    }
    const Canvas& plot() const { return rig.surfaces.picPlot; }
    int Black() const { return BlackInRect(plot(), 0, 0, 400, 400); }
    // Searches the whole history, so a prompt counts however many times or in whatever order it
    // was shown.
    bool PromptShowed(const std::string& text) const {
        const auto& h = rig.prompt.history;
        return std::find(h.begin(), h.end(), text) != h.end();
    }
    // A finished tool has cleared active, so the graph's handlers pan and zoom again, and has left
    // an empty prompt on its normal background.
    void ExpectFinished() {
        EXPECT_FALSE(rig.state.active);
        EXPECT_EQ(rig.prompt.Text(), "");
        EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    }
    // Queued in the order the tool asks: text, size, then the placing click at (x, y).
    void PlaceText(const std::string& text, const std::string& size, int x, int y) {
        rig.Answer(text);
        rig.Answer(size);
        rig.MoveTo(x, y);
        rig.Click();
        RunTextLabel(rig.session);
    }

    test::ToolRig rig;
    QImage before;
};

TEST_F(LabelTest, TextIsWrittenWithItsTopLeftCornerAtTheClick) {
    PlaceText("Hello", "", 100, 200);
    EXPECT_TRUE(PromptShowed("Text: "));
    EXPECT_TRUE(PromptShowed("Text Size <12>"));
    EXPECT_TRUE(PromptShowed("Place Text"));
    EXPECT_GT(BlackInRect(plot(), 100, 200, 160, 222), 20);
    // The bands left of column 98 and above row 199 hold no black, so the text starts at the click
    // rather than around it.
    EXPECT_EQ(BlackInRect(plot(), 0, 0, 98, 400) + BlackInRect(plot(), 0, 0, 400, 199), 0);
    EXPECT_EQ(plot().Point(10, 10), kRed);
    ExpectFinished();
}

// Only the last pointer position before the click decides where the text stays.
TEST_F(LabelTest, TextFollowsThePointerBeforeTheClick) {
    rig.Answer("Hello");
    rig.Answer("");
    rig.MoveTo(100, 100);
    rig.MoveTo(250, 300);
    rig.Click();
    RunTextLabel(rig.session);
    EXPECT_EQ(BlackInRect(plot(), 90, 90, 170, 130), 0);  // the first preview is wiped
    EXPECT_GT(BlackInRect(plot(), 250, 300, 320, 330), 20);
}

TEST_F(LabelTest, TextSizeIsRememberedAndStaysOnThePlot) {
    PlaceText("A", "20", 100, 100);
    EXPECT_EQ(plot().FontSize(), 20);
    EXPECT_EQ(IniFile(rig.settingsPath()).readText(settings_file::kLabelSize), "20");
    // Cleared so the <20> default can only come from the second run's prompt.
    rig.prompt.history.clear();
    PlaceText("B", "", 200, 200);
    EXPECT_TRUE(PromptShowed("Text Size <20>"));
}

// Zero, negatives, non-numbers and 201 are refused: the font stays at the 14 set before each run
// and the stored size stays at its default 12; 200 is the largest size accepted.
TEST_F(LabelTest, TextSizeNoFontCanHaveKeepsTheSizeInForceAndIsNotStored) {
    for (const char* size : {"0", "-5", "abc", "201"}) {
        rig.surfaces.picPlot.SetFontSize(14);
        PlaceText("A", size, 100, 100);
        EXPECT_EQ(plot().FontSize(), 14) << size;
        EXPECT_EQ(IniFile(rig.settingsPath()).readText(settings_file::kLabelSize), "12") << size;
    }
    PlaceText("A", "200", 100, 100);
    EXPECT_EQ(plot().FontSize(), 200);
}

TEST_F(LabelTest, EscOrExitLeavesThePlotAsBefore) {
    // Each script stops at a later step: exit at the text prompt, exit at the size prompt, Esc
    // while placing. A fresh rig per script keeps one cancelled run from feeding the next; the
    // streamed size names the failing script.
    const std::vector<std::vector<std::string>> scripts{{"exit"}, {"Hi", "exit"}, {"Hi", "12", "<Esc>"}};
    for (const auto& script : scripts) {
        test::ToolRig r;
        r.surfaces.picPlot.foreColor = kRed;
        r.surfaces.picPlot.Line(10, 10, 60, 10);
        const QImage start = r.surfaces.picPlot.Image().copy();
        for (const auto& step : script) {
            if (step == "<Esc>") {
                r.MoveTo(100, 100);
                r.Key(kEscKey);
            } else {
                r.Answer(step);
            }
        }
        RunTextLabel(r.session);
        EXPECT_TRUE(r.surfaces.picPlot.Image() == start) << script.size();
        EXPECT_EQ(r.prompt.Text(), "");
        EXPECT_FALSE(r.state.active);
    }
}

struct LabelTextCase {
    const char* name;
    PlotMode mode;
    double q, x, y;
    const char* text;
};

class PointLabelTextTest : public ::testing::TestWithParam<LabelTextCase> {};

// Rectangular shows only (x, y); polar and parametric put q first. One to three decimals stay: 0
// gives 0.0, 1/3 gives 0.333, 1.2346 gives 1.235 and -0.0004 rounds to 0.0 with no sign.
TEST_P(PointLabelTextTest, WritesEachNumberWithOneToThreeDecimals) {
    const LabelTextCase& c = GetParam();
    EXPECT_EQ(PointLabelText(c.mode, c.q, SlotPoint{c.x, c.y, ErrorClass::None}), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PointLabelTextTest,
    ::testing::Values(LabelTextCase{"Rectangular", PlotMode::Rectangular, 1.5, 1.5, 2.25, "(1.5,2.25)"},
                      LabelTextCase{"Polar", PlotMode::Polar, 0, 1, 0, "(0.0,1.0,0.0)"},
                      LabelTextCase{"Parametric", PlotMode::Parametric, 2, 1.0 / 3, -2, "(2.0,0.333,-2.0)"},
                      LabelTextCase{"RoundsToThreeDecimals", PlotMode::Rectangular, 0, -0.0004, 1.2346, "(0.0,1.235)"}),
    qv::testing::CaseName());

class PointLabelTest : public LabelTest {
protected:
    // The first answer, 1, picks the function the tests fill with SetRow(0, ...); the second is
    // the value placed.
    void Pick(const std::string& typed) {
        rig.Answer("1");
        rig.Answer(typed);
        RunPointLabel(rig.session);
    }
};

TEST_F(PointLabelTest, DotAndCoordinatesOnTheCurve) {
    rig.SetRow(0, "x^2");
    Pick("1.5");
    // (1.5, 2.25) is pixel (230, 155); the slot's width 2 gives a dot 5 pixels across.
    EXPECT_EQ(BlackInRect(plot(), 228, 153, 233, 158), 21);
    EXPECT_GT(BlackInRect(plot(), 233, 155, 300, 175), 20);
    // Nothing lies left of or above the dot's box; the label sits to its right.
    EXPECT_EQ(BlackInRect(plot(), 0, 0, 227, 400) + BlackInRect(plot(), 0, 0, 400, 152), 0);
    // The chosen X is echoed with eight decimals.
    EXPECT_TRUE(PromptShowed("X = 1.50000000"));
    EXPECT_EQ(plot().FontSize(), kPointLabelFontSize);
    ExpectFinished();
}

// A size left on picPlot by the text label is overridden, not kept.
TEST_F(PointLabelTest, FontSizeIsTenWhateverTheTextLabelLeft) {
    rig.SetRow(0, "x^2");
    rig.surfaces.picPlot.SetFontSize(30);
    Pick("1");
    EXPECT_EQ(plot().FontSize(), kPointLabelFontSize);
}

// Radius 1 at angle 0 is world (1, 0), pixel ((1 + 10) * 400 / 20, 200) = (220, 200).
TEST_F(PointLabelTest, PolarPointAtAngleZero) {
    rig.SetRow(0, "1", PlotMode::Polar);
    Pick("0");
    EXPECT_TRUE(PromptShowed("A = 0.00000000"));
    EXPECT_GT(BlackInRect(plot(), 220, 195, 300, 215), 20);  // right of the dot at (220, 200)
    ExpectFinished();
}

TEST_F(PointLabelTest, PointOutsideTheWindowDrawsNothing) {
    rig.SetRow(0, "x^2");
    Pick("4");  // y = 16 lies above the window
    EXPECT_TRUE(plot().Image() == before);
    ExpectFinished();
}

TEST_F(PointLabelTest, EscWhilePickingLeavesThePlotAsBefore) {
    rig.SetRow(0, "x^2");
    rig.Answer("1");
    rig.MoveTo(230, 100);
    rig.Key(kEscKey);
    RunPointLabel(rig.session);
    EXPECT_TRUE(plot().Image() == before);
    ExpectFinished();
}

// Without SetRow no function is enabled; the message stays in the prompt, so ExpectFinished's
// empty-prompt check does not apply.
TEST_F(PointLabelTest, RowNotEnabledEndsTheCommandSayingSo) {
    Pick("1");
    EXPECT_EQ(rig.prompt.Text(), "Function is not enabled");
    EXPECT_TRUE(plot().Image() == before);
    EXPECT_FALSE(rig.state.active);
}

}  // namespace
}  // namespace qv
