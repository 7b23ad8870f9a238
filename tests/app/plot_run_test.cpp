// The Plot action driven through the real main window with a scripted event pump: every yield
// of a run is a point where the script can look at the window or act on it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <utility>
#include <vector>

#include "app/function_rows.h"
#include "app/graph_widget.h"
#include "app/main_window.h"
#include "app/plot_controller.h"
#include "app/view_window_fields.h"
#include "app_test_support.h"
#include "expr/number_text.h"
#include "key_input.h"
#include "paint_counter.h"
#include "support/gui/scripted_event_pump.h"
#include "tools/prompt_line.h"
#include "view/event_pump.h"
#include "view/surface_test_util.h"

namespace qv {
namespace {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00C000;
const QColor kMark(0xFF, 0x80, 0x80);

class PlotRunTest : public test::FreshConfigTest {
protected:
    void SetUp() override {
        FreshConfigTest::SetUp();
        window_ = std::make_unique<MainWindow>(&pump_);
        window_->show();
        test::ProcessEvents();
    }
    void TearDown() override {
        window_.reset();
        FreshConfigTest::TearDown();
    }

    FunctionRow& row(int slot) { return window_->functionRows().row(slot); }
    // Types the text into the row's F box, which ticks the row.
    void Enter(int slot, const QString& text) { test::TypeText(row(slot).txtF, text); }
    void ClickPlot() { window_->plotButton()->click(); }
    int Width() { return window_->surfaces().picPlot.Width(); }

    // Pixels of one colour on picPlot in the columns [x0, x1).
    int Count(std::uint32_t colour, int x0 = 0, int x1 = -1) {
        const Canvas& plot = window_->surfaces().picPlot;
        if (x1 < 0) x1 = plot.Width();
        int n = 0;
        for (int y = 0; y < plot.Height(); ++y)
            for (int x = x0; x < x1; ++x) n += plot.Point(x, y) == colour;
        return n;
    }

    // Whether the controls, the graph and the Plot button are enabled, as one text.
    std::string Locks() {
        bool controls = true;
        for (int f = 0; f < 2; ++f) controls = controls && window_->field(f)->isEnabled();
        for (QAction* menu : window_->menuBar()->actions()) controls = controls && menu->isEnabled();
        for (int i = 0; i < 4; ++i) controls = controls && row(i).txtF->isEnabled() && row(i).chkF->isEnabled();
        bool controlsOff = true;
        for (int f = 0; f < 4; ++f) controlsOff = controlsOff && !window_->field(f)->isEnabled();
        for (QAction* menu : window_->menuBar()->actions()) controlsOff = controlsOff && !menu->isEnabled();
        for (int i = 0; i < 4; ++i) controlsOff = controlsOff && !row(i).txtF->isEnabled() && !row(i).chkF->isEnabled();
        std::string out = controls ? "controls on" : controlsOff ? "controls off" : "controls mixed";
        out += window_->graph()->isEnabled() ? ", graph on" : ", graph off";
        out += window_->plotButton()->isEnabled() ? ", button on" : ", button off";
        return out;
    }

    std::string stored(const char* section, const char* key) { return Stored(window_->workingFile(), section, key); }

    ScriptedEventPump pump_;  // outlives the window
    std::unique_ptr<MainWindow> window_;
};

TEST_F(PlotRunTest, EnterPlotsTheTickedRowsWithTheWindowLockedMeanwhile) {
    Enter(0, "2x^2+3x-1");
    ASSERT_TRUE(row(0).chkF->isChecked());
    Enter(2, "sin(x)");
    struct Seen {
        QString caption;
        std::string prompt;
        std::string locks;
        Qt::CursorShape pointer;
    } seen;
    pump_.then([&] {
        seen = {window_->plotButton()->text(), window_->prompt().Text(), Locks(), window_->cursor().shape()};
    });
    test::PressEnter(row(0).txtF);

    EXPECT_EQ(seen.caption, "Cancel Plotting");
    EXPECT_EQ(seen.prompt, "Plotting...");
    EXPECT_EQ(seen.locks, "controls off, graph off, button on");
    EXPECT_EQ(seen.pointer, Qt::BusyCursor);

    EXPECT_EQ(pump_.yieldCount(), 2 * (Width() + 1));  // two rectangular slots, W + 1 points each
    EXPECT_GT(Count(kRed), Width() / 4);
    EXPECT_GT(Count(kGreen), Width());
    EXPECT_EQ(Count(kBlue), 0);
    EXPECT_EQ(window_->plotButton()->text(), "Plot");
    EXPECT_FALSE(window_->plotter().plottingActive());
    EXPECT_EQ(Locks(), "controls on, graph on, button on");
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window_->prompt().Text(), "");
    EXPECT_EQ(window_->prompt().background(), window_->prompt().ColourOf(PromptBackground::ButtonFace));
    EXPECT_FALSE(row(0).cmdFsettings->isEnabled());  // until the settings dialog exists
    for (int f = 0; f < 4; ++f) {
        static const char* const kKeys[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
        EXPECT_EQ(stored("window", kKeys[f]), window_->field(f)->text().toStdString()) << kKeys[f];
    }
}

// On the default window the ticks of -5 and 5 lie on the graph's left and right edges; their
// labels are shown whole inside it ("-5" must not read "5"), beside the labels of the other ticks.
TEST_F(PlotRunTest, TheLabelsAtTheEndsOfTheAxesAreShownWhole) {
    ClickPlot();
    test::ProcessEvents();
    const Canvas& shown = window_->surfaces().picDisplay;
    int axisRow = -1;
    for (int y = 0; y < shown.Height() && axisRow < 0; ++y) {
        if (test::Row(shown, y) == std::vector<std::uint32_t>(static_cast<std::size_t>(shown.Width()), 0)) axisRow = y;
    }
    ASSERT_GE(axisRow, 16);
    const int top = axisRow - 16;
    EXPECT_TRUE(test::HasText(shown, 0, top, "-5"));
    EXPECT_TRUE(test::HasText(shown, shown.Width() - shown.TextWidth("5"), top, "5"));
    const int column4 = static_cast<int>(RoundHalfEven(9.0 * shown.Width() / 10));
    const int halfWidth = shown.TextWidth("4") / 2;
    EXPECT_TRUE(test::HasText(shown, column4 - halfWidth, top, "4"));  // in its place
}

TEST_F(PlotRunTest, CancelDuringTheSecondSlotKeepsTheFirstCurveAndDrawsNoMore) {
    Enter(0, "1");
    Enter(1, "2");
    Enter(2, "3");
    pump_.idle(Width() + 1 + 10);
    pump_.then([&] { ClickPlot(); });
    ClickPlot();

    EXPECT_EQ(pump_.yieldCount(), Width() + 1 + 11);
    EXPECT_GE(Count(kRed), 2 * Width());                 // the whole first line, two pixels wide
    EXPECT_GT(Count(kBlue), 0);                          // the second began ...
    EXPECT_EQ(Count(kBlue, 12), 0);                      // ... and stopped after its eleventh point
    EXPECT_EQ(Count(kGreen), 0);
    EXPECT_EQ(window_->plotButton()->text(), "Plot");
    EXPECT_FALSE(window_->plotter().plottingActive());
    EXPECT_EQ(Locks(), "controls on, graph on, button on");
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlotRunTest, SyntaxErrorInTheFirstSlotIsShownAndTheSecondIsStillPlotted) {
    Enter(0, "sin(x");
    Enter(1, "x");
    std::vector<std::pair<QString, bool>> shown;  // each text with whether it was on red
    QObject::connect(window_->promptLine(), &QLineEdit::textChanged, [&](const QString& text) {
        shown.emplace_back(text, window_->prompt().background() == QColor(0xFF, 0, 0));
    });
    ClickPlot();

    const std::vector<std::pair<QString, bool>> expected{
        {"Plotting...", false}, {"Syntax Error - Expected ')'", true}, {"Plotting...", false}, {"", false}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(row(0).txtF->palette().color(QPalette::Base), kMark);
    EXPECT_EQ(row(0).lblF->palette().color(QPalette::Window), kMark);
    EXPECT_NE(row(1).txtF->palette().color(QPalette::Base), kMark);
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_GT(Count(kBlue), Width());

    // Typing in the marked row takes the mark away.
    test::PressKey(row(0).txtF, Qt::Key_End);
    EXPECT_EQ(row(0).txtF->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(row(0).lblF->palette().color(QPalette::Window), QColor(Qt::white));
}

// Numbers without a message of their own leave their number as the PromptLine's tool tip.
TEST_F(PlotRunTest, SyntaxErrorWithoutAMessageShowsItsNumberAsToolTip) {
    Enter(0, "x+");
    ClickPlot();
    EXPECT_EQ(window_->prompt().Text(), "Syntax Error");
    const QString tip = window_->promptLine()->toolTip();
    bool numeric = false;
    EXPECT_NE(tip.toInt(&numeric), 0);
    EXPECT_TRUE(numeric) << tip.toStdString();
}

TEST_F(PlotRunTest, ParametricSlotMarksItsYBoxWhenTheYTextFails) {
    window_->slotSettings()[0].mode = PlotMode::Parametric;
    window_->slotSettings()[0].max = 1;
    window_->functionRows().SetMode(0, PlotMode::Parametric);
    Enter(0, "t");
    test::TypeText(row(0).txtP, "cos(t");
    ASSERT_TRUE(row(0).chkF->isChecked());
    test::PressEnter(row(0).txtP);
    EXPECT_EQ(window_->prompt().Text(), "Syntax Error - Expected ')'");
    EXPECT_EQ(row(0).txtP->palette().color(QPalette::Base), kMark);
    EXPECT_EQ(row(0).lblP->palette().color(QPalette::Window), kMark);
    EXPECT_NE(row(0).txtF->palette().color(QPalette::Base), kMark);
}

TEST_F(PlotRunTest, InvalidWindowIsRefusedAndLeavesThePlotAsItWas) {
    Enter(0, "x");
    ClickPlot();
    const int drawn = Count(kRed);
    ASSERT_GT(drawn, 0);
    const long long yields = pump_.yieldCount();
    window_->windowFields().SetTexts({"5", "-5", "-5", "5"});
    ClickPlot();
    EXPECT_EQ(window_->prompt().Text(), "Invalid Window");
    EXPECT_EQ(window_->prompt().background(), QColor(0xFF, 0, 0));
    EXPECT_EQ(Count(kRed), drawn);
    EXPECT_EQ(pump_.yieldCount(), yields);
    EXPECT_EQ(stored("window", "Xmin"), "-5");
}

TEST_F(PlotRunTest, ClosingTheWindowEndsTheRun) {
    Enter(0, "1");
    Enter(1, "2");
    pump_.idle(5);
    pump_.then([&] { window_->close(); });
    ClickPlot();
    EXPECT_EQ(pump_.yieldCount(), 6);
    EXPECT_EQ(Count(kBlue), 0);
    EXPECT_EQ(window_->plotButton()->text(), "Plot");
    EXPECT_FALSE(window_->plotter().plottingActive());
}

// Between two rows the PromptLine goes blank and shows "Plotting..." again at once: the line,
// unchanged by the next time the window is painted, is not painted again; at the end of the run
// it is blank and painted.
TEST_F(PlotRunTest, ThePromptLineIsRepaintedOnlyWhenItsLookChanged) {
    Enter(0, "1");
    Enter(1, "2");
    test::ProcessEvents();
    test::PaintCounter counter(window_->promptLine());
    int paintsInRowOne = -1, paintsInRowTwo = -1;
    pump_.then([&] {
        test::ProcessEvents();
        paintsInRowOne = counter.paints;
    });
    pump_.idle(Width() + 5);  // into the second row
    pump_.then([&] {
        test::ProcessEvents();
        paintsInRowTwo = counter.paints;
    });
    ClickPlot();

    EXPECT_GT(paintsInRowOne, 0);  // "Plotting..." shown
    EXPECT_EQ(paintsInRowTwo, paintsInRowOne);
    const int atTheEnd = counter.paints;
    test::ProcessEvents();
    EXPECT_EQ(window_->prompt().Text(), "");
    EXPECT_GT(counter.paints, atTheEnd);
}

}  // namespace
}  // namespace qv
