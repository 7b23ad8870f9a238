/*
 * Tests the session layer that every tool goes through. It covers StartTool and EndTool locking
 * the window, the function-number prompt with its refusals and stored default, AskPrompt line
 * editing, PickPoint with pointer previews, PickSpanOf, and KeepComputing. Each test queues keys,
 * clicks and answers into the ToolRig first; the session method then consumes them while it waits.
 * SetUp gives all four rows the valid text "x", so only the row under test differs. DrawCurve
 * snapshots picPlot so that cancel paths can be checked as leaving it unchanged.
 */
#include "tools/tool_session.h"

#include <cmath>

#include "document/ini_store.h"
#include "support/gui/tool_test_support.h"
#include "support/case_name.h"

namespace qv {
namespace {

using test::InterfaceState;
using test::ToolRig;

constexpr double kPi = 3.14159265358979;
// Exact prompt texts; the bracketed <1> is the default offered when nothing is stored.
const std::string kAskNumber = "Enter Function Number: [1 to 4] <1>: ";
const std::string kAskAgain = "Not a valid function number.  Enter Function Number: [1 to 4] <1>: ";

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) rig.SetRow(i, "x");
    }
    // Something on picPlot for the tools to keep or wipe.
    void DrawCurve() {
        rig.surfaces.picPlot.foreColor = 0x0000FF;
        rig.surfaces.picPlot.Line(0, 300, 400, 100);
        // The snapshot is taken after drawing, so PlotAsBefore compares against the blue line.
        before = rig.surfaces.picPlot.Image().copy();
    }
    bool PlotAsBefore() const { return rig.surfaces.picPlot.Image() == before; }
    // The state EndTool must leave: inactive, all three interface flags true and the default
    // pointer; StartTool sets {false, true, false} and hides the pointer.
    void ExpectIdle() {
        EXPECT_FALSE(rig.state.active);
        EXPECT_EQ(rig.window.ui, (InterfaceState{true, true, true}));
        EXPECT_EQ(rig.window.pointer, PointerShape::Default);
    }

    ToolRig rig;
    QImage before;
};

// ---- the function-number prompt

struct NumberCase {
    const char* name;
    const char* typed;
    int slot;  // -1: refused as no valid number and asked again
};

class FunctionNumberTest : public SessionTest, public ::testing::WithParamInterface<NumberCase> {};

// "2.5" selects index 2 and "1.5" index 0, and "3rd" is read by its leading 3; "0", "4.5" and
// "99999" are refused like "abc".
TEST_P(FunctionNumberTest, RoundsTheAnswerOrAsksAgain) {
    const NumberCase& c = GetParam();
    rig.session.StartTool(kToolPenBlack);
    rig.Answer(c.typed);
    rig.Key(kEscKey);  // ends the re-asked question, if there is one
    const int slot = rig.session.AskFunctionNumber();
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(rig.prompt.history.front(), kAskNumber);
    if (c.slot < 0) {
        // The re-ask is the second-last history line; Esc then ends the prompt with empty text.
        EXPECT_EQ(rig.prompt.history.at(rig.prompt.history.size() - 2), kAskAgain);
        EXPECT_EQ(rig.prompt.Text(), "");
        EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    } else {
        // On success the tool is still running, so the question and answer stay on a Waiting
        // prompt, and the number (slot + 1) is stored under Command/Fnumber.
        EXPECT_EQ(rig.prompt.Text(), kAskNumber + c.typed);
        EXPECT_EQ(rig.prompt.background, PromptBackground::Waiting);
        EXPECT_EQ(ReadIniValue(rig.settingsPath(), "Command", "Fnumber", "?"), std::to_string(c.slot + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, FunctionNumberTest,
                         ::testing::Values(NumberCase{"Two", "2", 1}, NumberCase{"TwoAndHalf", "2.5", 2},
                                           NumberCase{"OneAndHalf", "1.5", 0}, NumberCase{"FourAndHalf", "4.5", -1},
                                           NumberCase{"Letters", "abc", -1}, NumberCase{"Zero", "0", -1},
                                           NumberCase{"Huge", "99999", -1}, NumberCase{"LeadingNumber", "3rd", 2}),
                         qv::testing::CaseName());

TEST_F(SessionTest, EnterAloneTakesTheStoredDefault) {
    // The stored value has a leading blank yet is still read as 3: it is shown as <3>, and Enter
    // alone returns index 2.
    WriteIniValue(rig.settingsPath(), "Command", "Fnumber", " 3");
    rig.session.StartTool(kToolPenBlack);
    rig.Key(kEnterKey);
    EXPECT_EQ(rig.session.AskFunctionNumber(), 2);
    EXPECT_EQ(rig.prompt.history.front(), "Enter Function Number: [1 to 4] <3>: ");
}

TEST_F(SessionTest, AskingAgainStillAcceptsAValidNumber) {
    rig.session.StartTool(kToolPenBlack);
    // "7" is refused and re-asked, then "4" is accepted as index 3; the prompt then shows the
    // re-ask text with the answer.
    rig.Answer("7");
    rig.Answer("4");
    EXPECT_EQ(rig.session.AskFunctionNumber(), 3);
    EXPECT_EQ(rig.prompt.Text(), kAskAgain + "4");
}

// Every tool works on a function of a parameter; a Relation row is refused by name.
TEST_F(SessionTest, RelationRowIsRefused) {
    // The refusal names the row by its displayed number, R2 for index 1.
    rig.SetRow(1, "x^2+y^2=4", PlotMode::Relation);
    rig.Answer("2");
    EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), -1);
    EXPECT_EQ(rig.prompt.Text(), "R2 is a relation; this tool needs a function");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    ExpectIdle();
}

// A disabled row is refused, yet its number is still stored, as the <2> default in the next prompt
// shows.
TEST_F(SessionTest, RowNotEnabledIsRefusedButBecomesTheNextDefault) {
    rig.window.rows[1].enabled = false;
    DrawCurve();
    rig.Answer("2");
    EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), -1);
    EXPECT_EQ(rig.prompt.Text(), "Function is not enabled");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    ExpectIdle();
    EXPECT_TRUE(PlotAsBefore());

    // Esc ends the second prompt, so only the question's text matters here.
    rig.Key(kEscKey);
    EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), -1);
    EXPECT_EQ(rig.prompt.history.at(rig.prompt.history.size() - 2), "Enter Function Number: [1 to 4] <2>: ");
}

// Unreadable text is refused with Syntax Error, and row index 2 is both marked and named in the
// tooltip.
TEST_F(SessionTest, TextThatCannotBeReadIsRefusedAndItsRowMarked) {
    rig.SetRow(2, "2*(x");
    rig.Answer("3");
    EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), -1);
    EXPECT_EQ(rig.prompt.Text(), "Syntax Error");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    EXPECT_EQ(rig.prompt.toolTip, "2");
    EXPECT_EQ(rig.window.marked, std::vector<int>{2});
    ExpectIdle();
}

// 1/x and log(x) have no value at 0, yet both rows are accepted and neither is marked.
TEST_F(SessionTest, NoValueAtZeroDoesNotRefuseTheRow) {
    rig.SetRow(0, "1/x");
    rig.SetRow(1, "log(x)");
    rig.Answer("1");
    EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), 0);
    rig.Answer("2");
    EXPECT_EQ(rig.session.AskFunctionNumber(), 1);
    EXPECT_TRUE(rig.window.marked.empty());
}

TEST_F(SessionTest, EscOrExitAtTheNumberEndsWithThePlotAsBefore) {
    DrawCurve();
    // "\x1b" stands for the Esc key in this loop; the other entry is typed as a literal answer.
    // Both must end the tool with the plot unchanged.
    for (const char* answer : {"\x1b", "exit"}) {
        if (answer[0] == '\x1b') {
            rig.Key(kEscKey);
        } else {
            rig.Answer(answer);
        }
        EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), -1) << answer;
        EXPECT_EQ(rig.prompt.Text(), "");
        EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
        EXPECT_TRUE(PlotAsBefore());
        ExpectIdle();
    }
}

TEST_F(SessionTest, AClosingWindowEndsTheNumberPromptInsteadOfAskingForever) {
    rig.Answer("9");  // invalid; then the script runs out and the pump reports closing
    EXPECT_EQ(rig.session.BeginTool(kToolPenBlack), -1);
    ExpectIdle();
}

TEST_F(SessionTest, ModeCheckRefusesOtherModes) {
    rig.SetRow(0, "1", PlotMode::Polar);
    rig.Answer("1");
    const int slot = rig.session.BeginTool(kToolPenBlack);
    // RequireMode refuses the polar row for a rectangular tool, shows the error and ends the tool.
    EXPECT_FALSE(rig.session.RequireMode(slot, PlotMode::Rectangular));
    EXPECT_EQ(rig.prompt.Text(), "Function Type Mismatch");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    ExpectIdle();
}

// ---- start and end

TEST_F(SessionTest, StartToolLocksTheInterfaceAndEndToolUnlocksIt) {
    // Stale input is preset so the test can show that StartTool clears KeyCode and Button to zero.
    rig.state.input.KeyCode = 'q';
    rig.state.input.Button = kRightButton;
    rig.session.StartTool(0x00FF00);
    EXPECT_TRUE(rig.state.active);
    EXPECT_EQ(rig.window.ui, (InterfaceState{false, true, false}));
    EXPECT_EQ(rig.window.pointer, PointerShape::Hidden);
    EXPECT_EQ(rig.prompt.background, PromptBackground::Waiting);
    EXPECT_EQ(rig.state.input.KeyCode, 0);
    EXPECT_EQ(rig.state.input.Button, 0);
    // StartTool's argument becomes picPlot's pen colour.
    EXPECT_EQ(rig.surfaces.picPlot.foreColor, 0x00FF00u);
    rig.prompt.SetText("result");
    // EndTool unlocks the window but keeps the result text on the prompt.
    rig.session.EndTool();
    ExpectIdle();
    EXPECT_EQ(rig.prompt.Text(), "result");
}

// ---- AskPrompt

TEST_F(SessionTest, AskPromptTypesWithBackspace) {
    rig.session.StartTool(kToolPenBlack);
    rig.Type("12");
    rig.Key(kBackspaceKey);
    rig.Type("3");
    rig.Key(kEnterKey);
    EXPECT_EQ(rig.session.AskPrompt("Size? <9>: ", "9"), "13");
    // Each keystroke adds a history line: Backspace turns "12" back into "1" before "3" is typed.
    EXPECT_EQ(rig.prompt.history,
              (std::vector<std::string>{"Size? <9>: ", "Size? <9>: 1", "Size? <9>: 12", "Size? <9>: 1", "Size? <9>: 13"}));
}

TEST_F(SessionTest, AskPromptAnswers) {
    struct Case {
        const char* name;
        std::function<void(ToolRig&)> script;
        const char* answer;
    };
    // Esc throws away the typed text and answers "exit"; a left click takes the default; right and
    // middle clicks are ignored; Backspace on an empty line is ignored; blanks and letters are
    // kept as typed.
    const Case cases[] = {
        {"Esc", [](ToolRig& r) { r.Type("ab"), r.Key(kEscKey); }, "exit"},
        {"LeftClickTakesDefault", [](ToolRig& r) { r.Click(); }, "9"},
        {"RightAndMiddleIgnored",
         [](ToolRig& r) { r.Click(kRightButton), r.Click(kMiddleButton), r.Type("5"), r.Click(); }, "5"},
        {"BackspaceOnNothingIgnored", [](ToolRig& r) { r.Key(kBackspaceKey), r.Type("x"), r.Key(kEnterKey); }, "x"},
        {"BlanksAndLetters", [](ToolRig& r) { r.Answer("a b"); }, "a b"},
    };
    for (const Case& c : cases) {
        rig.session.StartTool(kToolPenBlack);
        c.script(rig);
        EXPECT_EQ(rig.session.AskPrompt("Q <9>: ", "9"), c.answer) << c.name;
        // Each case gets its own StartTool/EndTool pair, so no state carries over from the case
        // before.
        rig.session.EndTool();
    }
}

TEST_F(SessionTest, AskPromptAnswersNothingWhenTheToolIsNotRunning) {
    // Without StartTool, AskPrompt answers "" at once.
    EXPECT_EQ(rig.session.AskPrompt("Q <9>: ", "9"), "");
}

// ---- PickPoint

class PickTest : public SessionTest {
protected:
    // The preview callback records each parameter PickPoint offers and echoes it on the prompt.
    std::optional<double> Pick(PickSpan span) {
        rig.session.StartTool(kToolPenBlack);
        return rig.session.PickPoint(span, RestoreFrom::Storage, "X = ", [this](double q) {
            previews.push_back(q);
            rig.prompt.SetText("X = " + FormatPattern(q, kParameterPattern));
        });
    }
    std::vector<double> previews;
};

TEST_F(PickTest, EnterWithNothingTypedAcceptsZero) {
    // The pointer at column 300 previews 5, but Enter with nothing typed accepts 0, not the
    // pointer.
    rig.MoveTo(300);
    rig.Key(kEnterKey);
    EXPECT_EQ(Pick({-10, 10}), 0.0);
    EXPECT_EQ(previews.back(), 0.0);
}

TEST_F(PickTest, TypedEntryIsEvaluated) {
    rig.Answer("pi/2");
    EXPECT_DOUBLE_EQ(*Pick({-10, 10}), kPi / 2);
    EXPECT_EQ(rig.prompt.history.at(rig.prompt.history.size() - 2), "X = pi/2");
}

// A column maps to lo + column*(hi - lo)/400: column 100 gives -5 and column 300 gives 5.
TEST_F(PickTest, AClickTakesThePointerEvenWhenSomethingIsTyped) {
    rig.MoveTo(100);
    rig.Type("7");
    rig.MoveTo(300);  // no preview while text is typed
    rig.Click();
    EXPECT_DOUBLE_EQ(*Pick({-10, 10}), 5.0);
    EXPECT_EQ(previews, (std::vector<double>{-5, 5}));
}

// Over 0 .. 2π, column 200 gives π; the repeated MoveTo(0) adds only one preview.
TEST_F(PickTest, PointerColumnsSweepTheSpan) {
    // First round previews at the pointer last seen; a still pointer does not preview again.
    rig.MoveTo(0);
    rig.MoveTo(0);
    rig.MoveTo(200);
    rig.Key(kEscKey);
    EXPECT_FALSE(Pick({-10, 10}));
    EXPECT_EQ(previews, (std::vector<double>{-10, 0}));

    previews.clear();
    rig.MoveTo(0);
    rig.MoveTo(200);
    rig.Key(kEscKey);
    Pick({0, 6.28318530717958});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0], 0);
    EXPECT_DOUBLE_EQ(previews[1], 3.14159265358979);
}

// Previews are -5 at column 100, then 5 at column 300 after Backspace empties the line, then 5
// again for the click.
TEST_F(PickTest, BackspaceToEmptyLetsThePointerPreviewAgain) {
    rig.MoveTo(100);
    rig.Type("1");
    rig.Key(kBackspaceKey);
    rig.MoveTo(300);
    rig.Click();
    EXPECT_DOUBLE_EQ(*Pick({-10, 10}), 5.0);
    EXPECT_EQ(previews, (std::vector<double>{-5, 5, 5}));
    EXPECT_EQ(rig.prompt.history.at(1), "X = 1");
    EXPECT_EQ(rig.prompt.history.at(2), "X = ");
}

// An unrestricted rectangular row takes the first two window texts (-3 .. 7), a restricted one its
// own min and max, a polar row 0 .. 2π, and the parametric row its min of -4 with a max of 10.
TEST_F(SessionTest, PickSpanFollowsModeAndRestriction) {
    rig.window.texts = {"-3", "7", "-1", "1"};
    rig.window.rows[0].settings.restricted = 0;
    rig.window.rows[1].settings.restricted = 1;
    rig.window.rows[1].settings.min = 1;
    rig.window.rows[1].settings.max = 2;
    rig.SetRow(2, "1", PlotMode::Polar);
    rig.SetRow(3, "t", PlotMode::Parametric, "t");
    rig.window.rows[3].settings.min = -4;
    const PickSpan expected[] = {{-3, 7}, {1, 2}, {0, 6.28318530717958}, {-4, 10}};
    for (int slot = 0; slot < 4; ++slot) {
        const PickSpan span = rig.session.PickSpanOf(slot);
        EXPECT_EQ(span.lo, expected[slot].lo) << slot;
        EXPECT_EQ(span.hi, expected[slot].hi) << slot;
    }
    EXPECT_EQ(ParameterLetter(PlotMode::Rectangular) + ParameterLetter(PlotMode::Polar) + ParameterLetter(PlotMode::Parametric), "XAT");
}

TEST_F(SessionTest, EscDuringAPickOrAComputationLeavesThePlotAsBefore) {
    DrawCurve();
    rig.MoveTo(250);
    rig.Key(kEscKey);
    rig.session.StartTool(kToolPenBlack);
    // The preview draws a circle; Esc must remove it along with everything else the pick drew.
    const auto q = rig.session.PickPoint({-10, 10}, RestoreFrom::Storage, "X = ", [this](double) {
        rig.surfaces.picPlot.Circle(200, 200, 30);
    });
    EXPECT_FALSE(q);
    EXPECT_TRUE(PlotAsBefore());
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    ExpectIdle();

    // KeepComputing answers true once and then false, and ending the tool restores the plot.
    rig.session.StartTool(kToolPenBlack);
    rig.surfaces.picPlot.Circle(200, 200, 30);
    rig.Key(kEscKey);
    int steps = 0;
    while (rig.session.KeepComputing()) ++steps;
    EXPECT_EQ(steps, 1);  // the Esc arrives at the first yield and is seen at the next step
    EXPECT_TRUE(PlotAsBefore());
    ExpectIdle();
}

}  // namespace
}  // namespace qv
