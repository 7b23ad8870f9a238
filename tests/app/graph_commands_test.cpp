// The graph's navigation and the Calculus menu's slope tools driven through the real main
// window with a scripted event pump.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/function_rows.h"
#include "app/graph_commands.h"
#include "app/graph_widget.h"
#include "app/main_window.h"
#include "app/plot_controller.h"
#include "app/view_window_fields.h"
#include "key_input.h"
#include "shown_window_test.h"
#include "tools/prompt_line.h"
#include "view/event_pump.h"

namespace qv {
namespace {

// The pixel value that Count looks for; the plot shows it as red.
constexpr std::uint32_t kRed = 0x0000FF;

class GraphCommandsTest : public test::ShownWindowTest {
protected:
    // Hides the square lock and sets both axes to -10..10, so the pixel and zoom numbers below
    // start from a known window.
    void SetUp() override {
        ShownWindowTest::SetUp();
        window_->windowFields().ShowSquareLock(false);
        window_->windowFields().SetTexts({"-10", "10", "-10", "10"});
    }
    Navigation& nav() { return window_->graphCommands().navigation(); }
    // Queues one KeyTyped per character and then Enter on the scripted pump. The steps run in
    // order once a triggered command waits for input, answering its prompt.
    void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) pump_.then([this, c = *c] { nav().KeyTyped(c); });
        pump_.then([this] { nav().KeyTyped(kEnterKey); });
    }
    // Scans every pixel of picPlot for an exact match; the tests use a count of zero or more to
    // tell whether curves are drawn.
    int Count(std::uint32_t colour) {
        const Canvas& plot = window_->surfaces().picPlot;
        int n = 0;
        for (int y = 0; y < plot.Height(); ++y)
            for (int x = 0; x < plot.Width(); ++x) n += plot.Point(x, y) == colour;
        return n;
    }
};

// The first "1" chooses function 1 and the second gives X = 1. For y = x^2 the slope at 1 is 2 and
// the line through (1, 1) is Y = 2X - 1, as the prompt reports.
TEST_F(GraphCommandsTest, TangentRunsThroughTheWindowAndUnlocksIt) {
    test::TypeText(window_->functionRows().row(0).txtF, "x^2");
    bool lockedMeanwhile = false;
    Type("1");
    // Queued between the two answers, so it runs while the tool waits for X: the fields are locked
    // but the graph still takes input.
    pump_.then([&] { lockedMeanwhile = !window_->field(0)->isEnabled() && window_->graph()->isEnabled(); });
    Type("1");
    window_->menu().tangent->trigger();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(window_->prompt().Text(), "X = 1.00000000,   Y = 2.00000*X - 1.00000");
    EXPECT_EQ(window_->prompt().background(), window_->prompt().ColourOf(PromptBackground::ButtonFace));
    EXPECT_FALSE(window_->graphCommands().promptState().active);
    EXPECT_TRUE(window_->field(0)->isEnabled());
    EXPECT_TRUE(window_->plotButton()->isEnabled());
    EXPECT_EQ(window_->graph()->cursor().shape(), Qt::ArrowCursor);
}

// Row 3 has no text, so it is not enabled; the refusal shows in red and the fields are left
// unlocked.
TEST_F(GraphCommandsTest, RowNotEnabledIsRefusedOnARedPromptLine) {
    Type("3");
    window_->menu().slope->trigger();
    EXPECT_EQ(window_->prompt().Text(), "Function is not enabled");
    EXPECT_EQ(window_->prompt().background(), window_->prompt().ColourOf(PromptBackground::Error));
    EXPECT_TRUE(window_->field(0)->isEnabled());
}

TEST_F(GraphCommandsTest, ZoomDragClearsTheCurvesAndTheReleaseReplotsAndStores) {
    // The test is skipped when the shown window is not the active one.
    if (QApplication::activeWindow() != window_.get()) GTEST_SKIP() << "no active window on this platform";
    test::TypeText(window_->functionRows().row(0).txtF, "1");
    window_->plotButton()->click();
    ASSERT_GT(Count(kRed), 0);
    const int middle = window_->surfaces().picPlot.Height() / 2;
    // A right-button drag 120 pixels up from the middle row changes only the Y range. Ymax drops
    // from 10 to 7.943..., which matches 10 × 10^-0.1.
    nav().Press(kRightButton, 100, middle);
    nav().Move(kRightButton, 100, middle - 120);
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_EQ(window_->field(1)->text(), "10");
    EXPECT_EQ(window_->field(3)->text().left(5), "7.943");
    // The release brings the curves back, ends the plot run and writes the new Ymax to the
    // WorkingFile.
    nav().Release(kRightButton, 100, middle - 120);
    EXPECT_GT(Count(kRed), 0);
    EXPECT_EQ(window_->plotButton()->text(), "Plot");
    EXPECT_FALSE(window_->plotter().plottingActive());
    EXPECT_EQ(Stored(window_->workingFile(), "window", "Ymax"), window_->field(3)->text().toStdString());
}

// Builds a wheel event with an angle delta and an optional pixel delta, at a position in the graph
// and its global point. The event is sent straight to the graph.
void Wheel(QWidget* graph, QPoint at, QPoint angle, QPoint pixels = {}) {
    QWheelEvent event(at, graph->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(graph, &event);
}

// Sends only a key press, with no release.
void Key(QWidget* graph, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(graph, &press);
}

// Waits, in the event loop, until the graph's wheel and key steps have rested.
bool WaitForRest(Navigation& nav) {
    QElapsedTimer clock;
    clock.start();
    // Each pass waits up to 20 ms for events; after 5 s it gives up, and the return value then
    // shows that a rest is still pending.
    while (nav.restPending() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return !nav.restPending();
}

// Three notches of 120 and a ten-pixel touchpad step give the factor 10^-0.31: 0.1 per notch plus
// 0.01 from the pixels. Xmax shrinks toward the centre's world x at once. The curves and the
// stored Xmax, still "10", wait until the steps rest.
TEST_F(GraphCommandsTest, AFastWheelTurnZoomsAtOnceAndReplotsAndStoresOnceItRests) {
    test::TypeText(window_->functionRows().row(0).txtF, "1");
    window_->plotButton()->click();
    ASSERT_GT(Count(kRed), 0);
    QWidget* graph = window_->graph();
    const QPoint centre(graph->width() / 2, graph->height() / 2);
    const ViewWindow before = window_->windowFields().window();
    for (int i = 0; i < 3; ++i) Wheel(graph, centre, QPoint(0, 120));
    Wheel(graph, centre, QPoint(0, 12), QPoint(0, 10));  // a touchpad: ten pixels of travel
    const double f = std::pow(10.0, -0.31);
    const double cx = PixelToWorldX(before, graph->width(), centre.x());
    EXPECT_NEAR(window_->windowFields().window().xmax, cx + (before.xmax - cx) * f, 1e-9);
    EXPECT_EQ(Count(kRed), 0);  // the curves wait for the rest
    EXPECT_EQ(Stored(window_->workingFile(), "window", "Xmax"), "10");

    ASSERT_TRUE(WaitForRest(nav()));
    EXPECT_GT(Count(kRed), 0);
    EXPECT_EQ(Stored(window_->workingFile(), "window", "Xmax"), window_->field(1)->text().toStdString());
}

// Right shifts X by a tenth of its width of 20, giving -8..12, and Down moves Ymin to -12.
// Ctrl+Shift+Plus zooms in about x = 2 by 10^-0.1, and Ctrl+Minus zooms back out to Xmax = 12.
TEST_F(GraphCommandsTest, CtrlPlusMinusAndTheArrowsOnTheGraph) {
    QWidget* graph = window_->graph();
    Key(graph, Qt::Key_Right);
    EXPECT_EQ(window_->field(0)->text(), "-8");
    EXPECT_EQ(window_->field(1)->text(), "12");
    Key(graph, Qt::Key_Down);
    EXPECT_EQ(window_->field(2)->text(), "-12");
    Key(graph, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(window_->windowFields().window().xmax, 2 + 10 * std::pow(10.0, -0.1), 1e-9);
    Key(graph, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(window_->windowFields().window().xmax, 12, 1e-9);
    ASSERT_TRUE(WaitForRest(nav()));
    EXPECT_EQ(Stored(window_->workingFile(), "window", "Xmin"), window_->field(0)->text().toStdString());
}

// Runs while the slope tool waits for a number: Xmin stays at -10 and no rest is scheduled. Esc
// then ends the tool, so trigger returns.
TEST_F(GraphCommandsTest, WhileAToolRunsTheWheelAndTheArrowsChangeNothing) {
    bool wheelIgnored = false;
    pump_.then([&] {
        Wheel(window_->graph(), QPoint(50, 50), QPoint(0, 120));
        Key(window_->graph(), Qt::Key_Left);
        wheelIgnored = window_->field(0)->text() == "-10" && !nav().restPending();
        nav().KeyTyped(kEscKey);
    });
    window_->menu().slope->trigger();
    EXPECT_TRUE(wheelIgnored);
}

// A key press carries the text a keyboard gives it: "+" for Ctrl+Plus, "=" for Ctrl+=.
TEST_F(GraphCommandsTest, WhileAToolRunsCtrlPlusAndMinusAreNotTypedIntoThePrompt) {
    std::string prompt;
    pump_.then([&] {
        Key(window_->graph(), Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+");
        Key(window_->graph(), Qt::Key_Minus, Qt::ControlModifier, "-");
        Key(window_->graph(), Qt::Key_Equal, Qt::ControlModifier, "=");
        prompt = window_->promptLine()->text().toStdString();
        nav().KeyTyped(kEscKey);
    });
    window_->menu().slope->trigger();
    // The prompt still ends in ">: " with nothing after it, so none of "+", "-" or "=" was typed
    // into it, and Xmin shows no zoom either.
    EXPECT_TRUE(prompt.starts_with("Enter Function Number: [1 to 4] <")) << prompt;
    EXPECT_TRUE(prompt.ends_with(">: ")) << prompt;
    EXPECT_EQ(window_->field(0)->text(), "-10");
}

// Trace through the real window: the table of values and the audio graph reach a running trace
// through MoveTraceTo and tracedPointChanged.
TEST_F(GraphCommandsTest, TraceFollowsAParameterFromOutsideAndTellsEveryPoint) {
    test::TypeText(window_->functionRows().row(0).txtF, "x^2");
    std::vector<std::pair<int, double>> told;
    const QMetaObject::Connection listening =
        QObject::connect(&window_->graphCommands(), &GraphCommands::tracedPointChanged,
                         [&](int slot, double q, const SlotPoint&) { told.emplace_back(slot, q); });
    std::string during;
    bool lockedMeanwhile = false;
    // Runs while the trace waits for input; MoveTraceTo returns true because a trace is running.
    pump_.then([&] { EXPECT_TRUE(window_->graphCommands().MoveTraceTo(0.5)); });
    pump_.then([&] {
        during = window_->prompt().Text();
        lockedMeanwhile = !window_->menu().trace->isEnabled() && !window_->field(0)->isEnabled();
        nav().KeyTyped(kEscKey);
    });
    window_->menu().trace->trigger();
    // Disconnected before told goes out of scope, since the lambda writes to it by reference.
    QObject::disconnect(listening);
    // 0.5 squared is 0.25, so the trace stood on x = 0.5 of F1 when the second step read the
    // prompt.
    EXPECT_EQ(during, "F1: x = 0.5  y = 0.25");
    EXPECT_TRUE(lockedMeanwhile);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(0, 0.5));
    EXPECT_FALSE(window_->graphCommands().traceRunning());
    // With no trace running, MoveTraceTo refuses and returns false.
    EXPECT_FALSE(window_->graphCommands().MoveTraceTo(1));
    EXPECT_TRUE(window_->menu().trace->isEnabled());
    EXPECT_EQ(window_->prompt().Text(), "");
}

// The shortcut T belongs to the graph: typed into a function row it is text.
TEST_F(GraphCommandsTest, TTypedIntoARowIsText) {
    // Row 1 has focus while "t" is typed; the character lands in the box and no tool prompt
    // starts.
    QLineEdit* row = window_->functionRows().row(1).txtF;
    row->setFocus();
    test::TypeText(row, "t");
    EXPECT_EQ(row->text(), "t");
    EXPECT_FALSE(window_->graphCommands().promptState().active);
    EXPECT_EQ(window_->prompt().Text(), "");
}

}  // namespace
}  // namespace qv
