/*
 * Tests the horizontal and vertical marker tools: a line is placed by clicking or by typing a
 * world coordinate, then colour, width and style are asked in turn, and each answer is stored per
 * marker kind in the settings file. The colour dialog is replaced by a lambda that counts its
 * calls and returns dialogColor. Results are read from picPlot pixel by pixel or by counting black
 * pixels in rows and columns, together with the prompt history and stored settings; cancelled runs
 * are compared with a copy of picPlot taken before the tool ran.
 */
#include "annotations/markers.h"

#include "support/gui/black_pixels.h"
#include "support/gui/tool_test_support.h"
#include "annotations/color_name.h"
#include "document/ini_file.h"
#include "support/case_name.h"

namespace qv {
namespace {

using settings_file::MarkerColor;
using settings_file::MarkerStyle;
using settings_file::MarkerWidth;
using test::BlackInColumn;
using test::BlackInRow;

// Pixel values as Canvas::Point returns them; kWhite is the untouched background between dots and
// dashes.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;

// A 400 x 300 graph showing -10 .. 10 both ways, with a red stroke already on picPlot that a
// cancelled marker must leave as it was.
class MarkerTest : public ::testing::Test {
protected:
    // 400 x 300 maps the axes at different rates: 20 world units over 400 columns is 0.05 per
    // column, over 300 rows about 0.067 per row.
    MarkerTest() : rig(400, 300) {
        Canvas& plot = rig.surfaces.picPlot;
        plot.foreColor = kRed;
        plot.Line(10, 10, 60, 10);
        before = plot.Image().copy();
    }

    // The lambda stands for the colour dialog: each call is counted and returns dialogColor, so
    // tests can tell whether Other opened it.
    void Run(MarkerKind kind = MarkerKind::Horizontal) {
        RunMarker(rig.session, kind, [this] {
            ++colorDialogs;
            return dialogColor;
        });
    }
    // Placed by typing `at`, then the three answers.
    void RunTyped(MarkerKind kind, const std::string& at, const std::string& color, const std::string& width,
                  const std::string& style) {
        // Answered in the order the tool asks: position, colour, width, style.
        rig.Answer(at);
        rig.Answer(color);
        rig.Answer(width);
        rig.Answer(style);
        Run(kind);
    }
    const Canvas& plot() const { return rig.surfaces.picPlot; }
    // Reads what the tool saved under key once the run is over.
    std::string Stored(const IniKey& key) const { return IniFile(rig.settingsPath()).readText(key); }
    bool PromptShowed(const std::string& text) const {
        const auto& h = rig.prompt.history;
        return std::find(h.begin(), h.end(), text) != h.end();
    }
    void ExpectPlotAsBefore() {
        EXPECT_TRUE(plot().Image() == before);
        EXPECT_EQ(rig.prompt.Text(), "");
        EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
        EXPECT_FALSE(rig.state.active);
    }

    test::ToolRig rig;
    QImage before;
    // 0x123456 is 1193046 in decimal, the text the Other cases expect stored.
    std::uint32_t dialogColor = 0x123456;
    int colorDialogs = 0;
};

// Y = 5 lies on row 75 of 300 rows showing -10 .. 10; X = 5 on column 300 of 400 columns.
struct PlacementCase {
    const char* name;
    MarkerKind kind;
    bool typed;
};

class MarkerPlacementTest : public MarkerTest, public ::testing::WithParamInterface<PlacementCase> {};

// Typed runs park the pointer at (7, 7), far from the line, so a line on row 75 or column 300 can
// only come from the typed 5.
TEST_P(MarkerPlacementTest, FiveLiesAtTheSamePixelByPointerAndTyped) {
    const PlacementCase& c = GetParam();
    const bool horizontal = c.kind == MarkerKind::Horizontal;
    if (c.typed) {
        rig.MoveTo(7, 7);
        rig.Answer("5");
    } else {
        rig.MoveTo(horizontal ? 7 : 300, horizontal ? 75 : 7);
        rig.Click();
    }
    // Three Enters take the offered colour, width and style, which on a fresh rig are black, 1 and
    // solid.
    for (int i = 0; i < 3; ++i) rig.Key(kEnterKey);
    Run(c.kind);
    EXPECT_TRUE(PromptShowed(horizontal ? "Y = 5" : "X = 5"));
    if (horizontal) {
        // A full row with both neighbours clear means a one-pixel line exactly on row 75.
        EXPECT_EQ(BlackInRow(plot(), 75, 0, 400), 400);
        EXPECT_EQ(BlackInRow(plot(), 74, 0, 400) + BlackInRow(plot(), 76, 0, 400), 0);
    } else {
        EXPECT_EQ(BlackInColumn(plot(), 300, 0, 300), 300);
        EXPECT_EQ(BlackInColumn(plot(), 299, 0, 300) + BlackInColumn(plot(), 301, 0, 300), 0);
    }
    EXPECT_EQ(plot().Point(10, 10), kRed);  // what was there stays
    EXPECT_FALSE(rig.state.active);
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
}

INSTANTIATE_TEST_SUITE_P(Axes, MarkerPlacementTest,
                         ::testing::Values(PlacementCase{"HorizontalByPointer", MarkerKind::Horizontal, false},
                                           PlacementCase{"HorizontalTyped", MarkerKind::Horizontal, true},
                                           PlacementCase{"VerticalByPointer", MarkerKind::Vertical, false},
                                           PlacementCase{"VerticalTyped", MarkerKind::Vertical, true}),
                         qv::testing::CaseName());

// The prompt echoes the typed 5, but the click at row 150, world Y 0, is where the line goes, not
// row 75.
TEST_F(MarkerTest, TypedPositionShowsWhatWasTypedAndAClickStillTakesThePointer) {
    rig.MoveTo(7, 150);
    rig.Type("5");
    rig.Click();
    for (int i = 0; i < 3; ++i) rig.Key(kEnterKey);
    Run();
    EXPECT_TRUE(PromptShowed("Y = 5"));  // the typed text
    EXPECT_EQ(BlackInRow(plot(), 150, 0, 400), 400);
    EXPECT_EQ(BlackInRow(plot(), 75, 0, 400), 0);
}

// Button and PointerY are set directly, without MoveTo or Click, and the tool still takes them as
// the placing click.
TEST_F(MarkerTest, AClickLeftInTheMailboxPlacesTheLineAtOnce) {
    rig.state.input.PointerY = 75;
    rig.state.input.Button = kLeftButton;
    rig.pump.idle(1);  // the first round takes the click
    for (int i = 0; i < 3; ++i) rig.Key(kEnterKey);
    Run();
    EXPECT_EQ(BlackInRow(plot(), 75, 0, 400), 400);
    // The pump has nothing left, so the three Enters were all read as answers.
    EXPECT_TRUE(rig.pump.exhausted());
}

// answer is typed for the colour; drawn is the pixel on the line at (200, 75); dialog says whether
// the dialog lambda ran; stored is the saved text.
struct ColorCase {
    const char* name;
    const char* answer;
    std::uint32_t drawn;
    bool dialog;
    const char* stored;
};

class MarkerColorTest : public MarkerTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(MarkerColorTest, DrawsTheNamedOrNumberedColour) {
    const ColorCase& c = GetParam();
    RunTyped(MarkerKind::Horizontal, "5", c.answer, "", "");
    EXPECT_EQ(plot().Point(200, 75), c.drawn);
    EXPECT_EQ(colorDialogs, c.dialog ? 1 : 0);
    EXPECT_EQ(Stored(MarkerColor(MarkerKind::Horizontal)), c.stored);
}

// Names match only in lower case, so Red draws black yet is stored as typed; Other in any case
// opens the dialog and stores its result in decimal; decimal and &H numbers are stored as typed;
// an empty answer takes the default and stores black.
INSTANTIATE_TEST_SUITE_P(
    Answers, MarkerColorTest,
    ::testing::Values(ColorCase{"LowerCaseName", "red", kRed, false, "red"},
                      ColorCase{"CapitalisedNameIsNoName", "Red", kBlack, false, "Red"},
                      ColorCase{"Other", "Other", 0x123456, true, "1193046"},
                      ColorCase{"OtherInCapitals", "OTHER", 0x123456, true, "1193046"},
                      ColorCase{"Decimal", "65280", 0x00FF00, false, "65280"},
                      ColorCase{"Hexadecimal", "&HFF0000", 0xFF0000, false, "&HFF0000"},
                      ColorCase{"Purple", "purple", 0xC000C0, false, "purple"},
                      ColorCase{"DefaultIsBlack", "", kBlack, false, "black"}),
    qv::testing::CaseName());

// -1 is below the colour range: the tool asks again with the refusal in front of the question, and
// the check queued between -1 and blue records whether the prompt's background was Error then. The
// later blue answer is what is drawn and stored.
TEST_F(MarkerTest, ColourBeyondWhiteIsRefusedInRedAndAskedAgain) {
    rig.Answer("5");
    rig.Answer("-1");
    bool red = false;
    rig.pump.then([&] { red = rig.prompt.background == PromptBackground::Error; });
    rig.Answer("blue");
    rig.Answer("");
    rig.Answer("");
    RunMarker(rig.session, MarkerKind::Horizontal, [] { return 0u; });
    EXPECT_TRUE(red);
    const auto& h = rig.prompt.history;
    EXPECT_NE(std::find(h.begin(), h.end(), "Not a valid color.  Line Color? [other] <black>: "), h.end());
    EXPECT_EQ(plot().Point(200, 75), 0xFF0000u);
    EXPECT_EQ(IniFile(rig.settingsPath()).readText(MarkerColor(MarkerKind::Horizontal)), "blue");
}

// Only lower-case names match; other text is read for a leading number, rounded, so 255.5 px gives
// 256, and Blue with no number gives 0. Values must lie in 0 .. 0xFFFFFF: 16777216 and &H1000000
// are one past it and -1 below it, all giving no colour.
TEST(ColorFromNameTest, NamesNumbersAndRange) {
    EXPECT_EQ(ColorFromName("grey"), 0x808080u);
    EXPECT_EQ(ColorFromName("orange"), 0x0080FFu);
    EXPECT_EQ(ColorFromName("Blue"), 0u);  // no name, no number: black
    EXPECT_EQ(ColorFromName("255.5 px"), 256u);
    EXPECT_EQ(ColorFromName("&HFFFFFF"), 0xFFFFFFu);
    EXPECT_EQ(ColorFromName("16777216"), std::nullopt);
    EXPECT_EQ(ColorFromName("-1"), std::nullopt);
    EXPECT_EQ(ColorFromName("&H1000000"), std::nullopt);
}

// Width 2 along row 75 (rows 75 and 76): dots of 2 pixels every 6, dashes of 12 every 18.
struct StyleCase {
    const char* name;
    const char* style;
    int period;
    int inked;  // pixels inked at the start of each period
};

class MarkerStyleTest : public MarkerTest, public ::testing::WithParamInterface<StyleCase> {};

// A pixel is inked when x % period < inked: dotted at x 7 gives 7 % 6 = 1, inked; x 8 gives 2,
// blank. Solid's period 1 with 1 inked covers every pixel. Rows 74 and 77 stay clear, so width 2
// covers exactly rows 75 and 76.
TEST_P(MarkerStyleTest, RepeatsByThePenWidth) {
    const StyleCase& c = GetParam();
    RunTyped(MarkerKind::Horizontal, "5", "", "2", c.style);
    for (int x = 0; x < 400; ++x) {
        const bool inked = x % c.period < c.inked;
        for (int row : {75, 76}) EXPECT_EQ(plot().Point(x, row), inked ? kBlack : kWhite) << "x " << x << " row " << row;
    }
    EXPECT_EQ(BlackInRow(plot(), 74, 0, 400) + BlackInRow(plot(), 77, 0, 400), 0);
    EXPECT_EQ(Stored(MarkerStyle(MarkerKind::Horizontal)), c.style);
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkerStyleTest,
                         ::testing::Values(StyleCase{"Dotted", "1", 6, 2}, StyleCase{"Dashed", "2", 18, 12},
                                           StyleCase{"Solid", "0", 1, 1}),
                         qv::testing::CaseName());

// The same 18-pixel dash period as the horizontal line, counted down the column from row 0.
TEST_F(MarkerTest, VerticalDashesRunDownTheColumn) {
    RunTyped(MarkerKind::Vertical, "5", "", "2", "2");
    for (int y = 0; y < 300; ++y) EXPECT_EQ(plot().Point(300, y), y % 18 < 12 ? kBlack : kWhite) << y;
}

struct WidthCase {
    const char* name;
    const char* answer;
    int blackRows;
    const char* stored;
};

class MarkerWidthTest : public MarkerTest, public ::testing::WithParamInterface<WidthCase> {};

// Counts fully black rows around row 75. Widths under 1, negative or not numbers draw one pixel
// and store 1; 2.5px keeps its leading 2.5, stores it and inks two rows.
TEST_P(MarkerWidthTest, ThinnestPenIsOnePixel) {
    const WidthCase& c = GetParam();
    RunTyped(MarkerKind::Horizontal, "5", "", c.answer, "0");
    int rows = 0;
    for (int y = 60; y < 90; ++y) rows += BlackInRow(plot(), y, 0, 400) == 400;
    EXPECT_EQ(rows, c.blackRows);
    EXPECT_EQ(Stored(MarkerWidth(MarkerKind::Horizontal)), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Answers, MarkerWidthTest,
                         ::testing::Values(WidthCase{"Three", "3", 3, "3"}, WidthCase{"BelowOne", "0.4", 1, "1"},
                                           WidthCase{"Negative", "-3", 1, "1"}, WidthCase{"NoNumber", "abc", 1, "1"},
                                           WidthCase{"LeadingNumber", "2.5px", 2, "2.5"}),
                         qv::testing::CaseName());

// Position 0 puts the line on row 150; 1E9 is stored written out in full, but the drawn thickness
// down column 200 stops at kWidestMarkerPen.
TEST_F(MarkerTest, HugeWidthIsDrawnAtTheWidestPen) {
    RunTyped(MarkerKind::Horizontal, "0", "", "1E9", "0");
    EXPECT_EQ(Stored(MarkerWidth(MarkerKind::Horizontal)), "1000000000");
    EXPECT_EQ(BlackInColumn(plot(), 200, 0, 300), kWidestMarkerPen);
}

// With the pointer on row 75, each script cancels at a later prompt: even answer counts end with
// Esc, odd ones with exit, so position and width are left by Esc and colour and style by exit. A
// fresh rig per script keeps runs apart; the streamed count names the failing script.
TEST_F(MarkerTest, EscOrExitAtAnyStepLeavesThePlotAsBefore) {
    const std::vector<std::vector<std::string>> scripts{{}, {"5"}, {"5", "red"}, {"5", "red", "3"}};
    for (const auto& answers : scripts) {
        test::ToolRig r(400, 300);
        r.surfaces.picPlot.foreColor = kRed;
        r.surfaces.picPlot.Line(10, 10, 60, 10);
        const QImage start = r.surfaces.picPlot.Image().copy();
        r.MoveTo(7, 75);
        for (const auto& a : answers) r.Answer(a);
        if (answers.size() % 2 == 0) {
            r.Key(kEscKey);
        } else {
            r.Answer("exit");
        }
        RunMarker(r.session, MarkerKind::Horizontal, [] { return 0u; });
        EXPECT_TRUE(r.surfaces.picPlot.Image() == start) << answers.size();
        EXPECT_EQ(r.prompt.Text(), "");
        EXPECT_EQ(r.prompt.background, PromptBackground::ButtonFace);
        EXPECT_FALSE(r.state.active);
    }
}

// Horizontal answers blue, 3, 2; the vertical run then still offers black, 1, 0, and the next
// horizontal run offers blue, 3, 2, so the vertical run's empty answers did not overwrite them.
TEST_F(MarkerTest, EachKindOffersItsOwnLastAnswers) {
    RunTyped(MarkerKind::Horizontal, "5", "blue", "3", "2");
    rig.prompt.history.clear();
    RunTyped(MarkerKind::Vertical, "5", "", "", "");
    EXPECT_TRUE(PromptShowed("Line Color? [other] <black>: "));
    EXPECT_TRUE(PromptShowed("Line Width? <1>: "));
    EXPECT_TRUE(PromptShowed("Line Style? [0-Solid, 1-Dot, 2-Dash] <0>: "));
    rig.prompt.history.clear();
    RunTyped(MarkerKind::Horizontal, "5", "", "", "");
    EXPECT_TRUE(PromptShowed("Line Color? [other] <blue>: "));
    EXPECT_TRUE(PromptShowed("Line Width? <3>: "));
    EXPECT_TRUE(PromptShowed("Line Style? [0-Solid, 1-Dot, 2-Dash] <2>: "));
}

}  // namespace
}  // namespace qv
