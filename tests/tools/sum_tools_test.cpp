#include <QFile>
#include <algorithm>

#include "document/document_schema.h"
#include "expr/derived_curves.h"
#include "support/gui/black_pixels.h"
#include "support/gui/tool_test_support.h"
#include "tools/derived_plot_tools.h"
#include "tools/length_tool.h"
#include "tools/polar_area_tool.h"
#include "tools/rect_sum_tools.h"
#include "tools/slope_tools.h"

namespace qv {
namespace {

using test::ToolRig;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kStrips = 999;
constexpr int kSectors = 1000;

// Whole runs on a 400 x 400 graph showing -10 .. 10 both ways (20 pixels a unit, the axes at
// row and column 200), slot 1 picked, bounds typed.
class SumToolTest : public ::testing::Test {
protected:
    void Bounds(const std::string& a, const std::string& b) {
        rig.Answer("1");
        rig.Answer(a);
        rig.Answer(b);
    }
    // Bounds typed, the sum left to run through all its yields, then the answer typed.
    void Script(const std::string& a, const std::string& b, int yields, const std::string& answer) {
        Bounds(a, b);
        rig.pump.idle(yields);
        rig.Answer(answer);
    }
    std::string Stored(const IniKey& key) const { return IniFile(rig.settingsPath()).readText(key); }
    std::string SettingsText() const {
        QFile file(QString::fromStdString(rig.settingsPath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    bool History(const std::string& text) const {
        const auto& h = rig.prompt.history;
        return std::find(h.begin(), h.end(), text) != h.end();
    }
    int CountColour(std::uint32_t colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += plot().Point(x, y) == colour;
        return n;
    }
    bool Blank() const { return CountColour(kWhite, 0, 0, 400, 400) == 400 * 400; }
    const Canvas& plot() const { return rig.surfaces.picPlot; }
    std::uint32_t At(int x, int y) const { return plot().Point(x, y); }

    ToolRig rig;
};

TEST_F(SumToolTest, IntegrateShadesEachStripByTheSignOfItsTerm) {
    rig.SetRow(0, "x");
    Script("-1", "1", kStrips, "y");
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_EQ(rig.prompt.Text(), "Integral from a = -1.0 to b = 1.0 is 0.0");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    EXPECT_FALSE(rig.state.active);
    EXPECT_TRUE(History("Working..."));
    EXPECT_TRUE(History("Keep Shaded Area? [y/n] <n>: y"));
    // x = -0.5 at column 190 reaches row 210 below the axis; x = 0.5 at column 210 row 190.
    EXPECT_EQ(At(190, 205), kShadeRed);
    EXPECT_EQ(At(210, 195), kShadeBlue);
    EXPECT_EQ(At(190, 195), kWhite);
    EXPECT_EQ(At(210, 205), kWhite);
    // The bound marks: a dot at (-1, -1) and a black line from it to the axis.
    EXPECT_EQ(At(180, 220), 0x000000u);
    EXPECT_EQ(At(180, 210), 0x000000u);
    EXPECT_EQ(Stored(settings_file::kIntegralKeepShade), "y");
}

TEST_F(SumToolTest, StripsOfAReversedIntegralAreAllRedAndTheAreaIsAllBlue) {
    rig.SetRow(0, "x");
    Script("2", "0", kStrips, "y");
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_EQ(rig.prompt.Text(), "Integral from a = 2.0 to b = 0.0 is -2.0");
    EXPECT_GT(CountColour(kShadeRed, 201, 161, 239, 200), 0);
    EXPECT_EQ(CountColour(kShadeBlue, 0, 0, 400, 400), 0);

    rig.surfaces.picPlot.Cls();
    Script("-1", "1", kStrips, "y");
    RunRectangularSum(rig.session, TrapezoidKind::Unsigned);
    EXPECT_EQ(rig.prompt.Text(), "Unsigned Area from a = -1.0 to b = 1.0 is 1.0");
    EXPECT_EQ(At(190, 205), kShadeBlue);
    EXPECT_EQ(At(210, 195), kShadeBlue);
    EXPECT_EQ(CountColour(kShadeRed, 0, 0, 400, 400), 0);
    EXPECT_EQ(Stored(settings_file::kAreaKeepShade), "y");
    EXPECT_EQ(Stored(settings_file::kIntegralKeepShade), "y");
}

TEST_F(SumToolTest, EscBeforeAStripCancelsAndWritesNoAnswer) {
    rig.SetRow(0, "x^2");
    Bounds("0", "3");
    rig.pump.idle(5);
    rig.Key(kEscKey);
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    EXPECT_FALSE(rig.state.active);
    EXPECT_EQ(SettingsText().find("KeepShade"), std::string::npos);
    EXPECT_EQ(SettingsText().find("RectInteg"), std::string::npos);
}

TEST_F(SumToolTest, AClickDuringTheSumAnswersTheQuestionWithItsDefault) {
    rig.SetRow(0, "x^2");
    Bounds("0", "3");
    rig.pump.idle(10);
    rig.Click();
    rig.pump.idle(kStrips - 11 + 1);  // the rest of the strips, and one round of the question
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_EQ(rig.prompt.Text(), "Integral from a = 0.0 to b = 3.0 is 9.000004");
    EXPECT_EQ(Stored(settings_file::kIntegralKeepShade), "n");
    EXPECT_TRUE(Blank());  // "n": the shading and the bound marks went
    EXPECT_TRUE(rig.pump.exhausted());
}

TEST_F(SumToolTest, AnswersOtherThanYesRemoveTheShadingAndBecomeTheDefault) {
    rig.SetRow(0, "x");
    Script("0", "2", kStrips, "YES");
    RunRectangularSum(rig.session, TrapezoidKind::Unsigned);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(rig.prompt.Text(), "Unsigned Area from a = 0.0 to b = 2.0 is 2.0");
    EXPECT_EQ(Stored(settings_file::kAreaKeepShade), "YES");

    // Esc at the question: still a result, no shading, "exit" stored and offered next.
    Bounds("0", "2");
    rig.pump.idle(kStrips);
    rig.Key(kEscKey);
    RunRectangularSum(rig.session, TrapezoidKind::Unsigned);
    EXPECT_TRUE(History("Keep Shaded Area? [y/n] <YES>: "));
    EXPECT_TRUE(Blank());
    EXPECT_EQ(rig.prompt.Text(), "Unsigned Area from a = 0.0 to b = 2.0 is 2.0");
    EXPECT_EQ(Stored(settings_file::kAreaKeepShade), "exit");

    // Enter takes the default "exit", which is no yes either.
    Script("0", "2", kStrips, "");
    RunRectangularSum(rig.session, TrapezoidKind::Unsigned);
    EXPECT_TRUE(History("Keep Shaded Area? [y/n] <exit>: "));
    EXPECT_TRUE(Blank());
    EXPECT_EQ(Stored(settings_file::kAreaKeepShade), "exit");
}

TEST_F(SumToolTest, FailedSamplesDrawTheirStripsAtTheColumnOfZero) {
    rig.SetRow(0, "sqr(x)");
    Script("-1", "1", kStrips, "Y");
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_EQ(rig.prompt.Text(), "Integral from a = -1.0 to b = 1.0 is 0.666648");
    EXPECT_EQ(CountColour(kShadeBlue, 0, 0, 200, 400), 0);  // nothing left of x = 0
    EXPECT_EQ(At(210, 195), kShadeBlue);                     // sqr(0.5) = 0.71: row 186
}

TEST_F(SumToolTest, SumsRefuseSlotsOfTheOtherModes) {
    rig.SetRow(0, "1", PlotMode::Polar);
    rig.Answer("1");
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_EQ(rig.prompt.Text(), "Function Type Mismatch");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);

    rig.SetRow(0, "x", PlotMode::Rectangular);
    rig.Answer("1");
    RunPolarArea(rig.session);
    EXPECT_EQ(rig.prompt.Text(), "Function Type Mismatch");
    EXPECT_FALSE(rig.state.active);
}

TEST_F(SumToolTest, PolarAreaShadesTheDiscWithRadiiAndKeepsIt) {
    rig.SetRow(0, "1", PlotMode::Polar);
    Script("0", "2pi", kSectors, "Y");
    RunPolarArea(rig.session);
    EXPECT_EQ(rig.prompt.Text(), "Area from a = 0.0 to b = 6.28318531 is 3.141593");
    EXPECT_EQ(Stored(settings_file::kPolarAreaKeepShade), "Y");
    // The unit disc reaches 20 pixels each way from the pole at (200, 200); the marks of a and b
    // (black) lie along row 200 right of the pole.
    for (auto [x, y] : {std::pair{210, 205}, {190, 195}, {200, 212}, {207, 193}}) {
        EXPECT_EQ(At(x, y), kPolarShade) << x << "," << y;
    }
    EXPECT_EQ(At(225, 200), kWhite);

    // A reversed sweep gives a negative area; "yes please" removes the shading.
    rig.surfaces.picPlot.Cls();
    Script("2pi", "0", kSectors, "yes please");
    RunPolarArea(rig.session);
    EXPECT_EQ(rig.prompt.Text(), "Area from a = 6.28318531 to b = 0.0 is -3.141593");
    EXPECT_TRUE(History("Keep Shaded Area? [y/n] <Y>: "));
    EXPECT_TRUE(Blank());
    EXPECT_EQ(Stored(settings_file::kPolarAreaKeepShade), "yes please");
}

TEST_F(SumToolTest, LengthTracesTheCurveAndShowsItsLength) {
    rig.SetRow(0, "x^2");
    rig.Answer("1");
    rig.Type("12");
    rig.Key(kBackspaceKey);
    rig.Key(kEnterKey);
    rig.Answer("0");
    RunLength(rig.session);
    EXPECT_EQ(rig.prompt.Text(), "Length = 1.478943");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    EXPECT_TRUE(History("X = 12"));  // typing follows the slot's letter
    EXPECT_TRUE(History("a = 1"));   // a Backspace shows the bound's label
    EXPECT_TRUE(History("a = 1.00000000"));
    EXPECT_TRUE(History("b = 0.00000000"));
    // The trace from (1, 1) to (0, 0): (0.5, 0.25) is pixel (210, 195).
    EXPECT_GT(test::BlackInRect(plot(), 209, 194, 212, 197), 0);
}

// Samples outside the window are measured but not drawn; the trace starts at the first sample
// inside, not where the pen was left (the b dot).
TEST_F(SumToolTest, LengthFromOutsideTheWindowBeginsAtTheFirstSampleInside) {
    rig.SetRow(0, "x^2/10");
    Bounds("-30", "5");
    RunLength(rig.session);
    EXPECT_EQ(rig.prompt.Text().rfind("Length = ", 0), 0u);
    // The curve at x = -2.5 (column 150) lies at row 187.5; a line from the b dot at (300, 150)
    // to the first inside sample near (0, 1) would cross column 150 at row 75.
    EXPECT_GT(test::BlackInRect(plot(), 148, 185, 153, 191), 0);
    EXPECT_EQ(test::BlackInRect(plot(), 140, 60, 160, 90), 0);
}

TEST_F(SumToolTest, EscDuringTheLengthLeavesThePlotAsBefore) {
    rig.SetRow(0, "x^2");
    Bounds("0", "1");
    rig.pump.idle(100);
    rig.Key(kEscKey);
    RunLength(rig.session);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_FALSE(rig.state.active);
}

// The default red's derivative colour is &HBF.
TEST_F(SumToolTest, DerivativeOfTheSquareRunsAlongTheEdgesOutsideFive) {
    rig.SetRow(0, "x^2");
    rig.Answer("1");
    RunDerivativePlot(rig.session);
    const std::uint32_t pen = DerivativeColour(0xFF);
    ASSERT_EQ(pen, 0xBFu);
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_TRUE(History("Plotting..."));
    EXPECT_FALSE(rig.state.active);
    // y = 2x between x = -5 (column 100, bottom) and 5 (column 300, top).
    EXPECT_GT(CountColour(pen, 198, 198, 203, 203), 0);  // (0, 0)
    EXPECT_GT(CountColour(pen, 148, 298, 153, 303), 0);  // (-2.5, -5)
    EXPECT_GT(CountColour(pen, 248, 98, 253, 103), 0);   // (2.5, 5)
    // Beyond: just off the surface, nothing visible.
    EXPECT_EQ(CountColour(pen, 0, 0, 97, 400), 0);
    EXPECT_EQ(CountColour(pen, 303, 0, 400, 400), 0);
    // Joined to both edges: the visible part reaches the last rows at either end.
    EXPECT_GT(CountColour(pen, 97, 396, 104, 400), 0);
    EXPECT_GT(CountColour(pen, 296, 0, 303, 4), 0);
}

TEST_F(SumToolTest, DerivativeLiftsThePenWhereThereIsNoSlope) {
    rig.SetRow(0, "sqr(x)");
    rig.Answer("1");
    RunDerivativePlot(rig.session);
    const std::uint32_t pen = DerivativeColour(0xFF);
    EXPECT_EQ(CountColour(pen, 0, 0, 200, 400), 0);
    EXPECT_GT(CountColour(pen, 300, 180, 400, 200), 0);  // about 0.16 at x = 10
}

TEST_F(SumToolTest, IntegralCurveOfOneIsALineOfSlopeOneThroughTheStart) {
    rig.SetRow(0, "1");
    rig.Answer("1");
    rig.Answer("0");
    RunIntegralPlot(rig.session);
    const std::uint32_t pen = IntegralColour(0xFF);
    ASSERT_EQ(pen, 0x7F7FFFu);
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    EXPECT_FALSE(rig.state.active);
    for (int column : {20, 100, 200, 300, 380}) {
        const int row = 400 - column;  // y = x
        EXPECT_GT(CountColour(pen, column - 2, row - 2, column + 3, row + 3), 0) << column;
    }
    // No start marker stays.
    EXPECT_EQ(test::BlackInRect(plot(), 0, 0, 400, 400), 0);
}

TEST_F(SumToolTest, IntegralStartOutsideTheWindowIsRefused) {
    rig.SetRow(0, "2*x");
    rig.Answer("1");
    rig.Answer("50");
    RunIntegralPlot(rig.session);
    EXPECT_EQ(rig.prompt.Text(), "Starting Point must be inside the current window.");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    EXPECT_FALSE(rig.state.active);
    EXPECT_TRUE(Blank());
}

// The start x = -1 where sqr has no value: both sweeps still start there.
TEST_F(SumToolTest, IntegralSweepsStartAtTheStartWhereTheFunctionHasNoValue) {
    rig.SetRow(0, "sqr(x)");
    rig.Answer("1");
    rig.Answer("-1");
    RunIntegralPlot(rig.session);
    const std::uint32_t pen = IntegralColour(0xFF);
    // Flat on the axis from the left edge to x = 0, rising to the right.
    EXPECT_GT(CountColour(pen, 20, 198, 40, 203), 0);
    EXPECT_GT(CountColour(pen, 180, 198, 200, 203), 0);
    EXPECT_EQ(CountColour(pen, 0, 0, 400, 195), CountColour(pen, 200, 0, 400, 195));
}

TEST_F(SumToolTest, ADerivedCurveSurvivesTheNextToolsCancel) {
    rig.SetRow(0, "x^2");
    rig.Answer("1");
    RunDerivativePlot(rig.session);
    const QImage withCurve = plot().Image().copy();
    rig.Answer("1");
    rig.MoveTo(220);
    rig.Key(kEscKey);
    RunRectangularSum(rig.session, TrapezoidKind::Signed);
    EXPECT_EQ(plot().Image(), withCurve);
}

}  // namespace
}  // namespace qv
