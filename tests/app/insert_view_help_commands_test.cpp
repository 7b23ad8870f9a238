// The Insert menu, Grid Settings, Help, About and Save Screenshot reached through the real main
// window and its document session, with scripted dialogs and a scripted event pump.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/graph_commands.h"
#include "app/graph_widget.h"
#include "app/insert_view_help_commands.h"
#include "app/view_window_fields.h"
#include "dialogs/grid_settings_dialog.h"
#include "dialogs/help_window.h"
#include "expr/number_text.h"
#include "session_fixture.h"
#include "tools/prompt_line.h"

namespace qv {
namespace {

// The pixel value DrawCurve strokes with; the saved screenshot reads it back as 0xFF0000.
constexpr std::uint32_t kRed = 0x0000FF;

class InsertViewHelpTest : public test::SessionTest {
protected:
    // start() brings up the document session's window before the axes are set to -10..10.
    void SetUp() override {
        SessionTest::SetUp();
        start();
        window_->windowFields().ShowSquareLock(false);
        window_->windowFields().SetTexts({"-10", "10", "-10", "10"});
        test::ProcessEvents();  // whatever the start-up left pending has run
    }
    Navigation& nav() { return window_->graphCommands().navigation(); }
    // Queues one KeyTyped per character and then Enter, answering a tool's prompt once the
    // triggered command waits on the pump.
    void Answer(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) pump_.then([this, c = *c] { nav().KeyTyped(c); });
        pump_.then([this] { nav().KeyTyped(kEnterKey); });
    }
    Canvas& plot() { return window_->surfaces().picPlot; }
    // Something standing for a curve, which the grid settings must leave alone.
    QImage DrawCurve() {
        // Strokes from (5, 5) to (80, 40) and returns a copy, so later changes to picPlot do not
        // alter the picture being compared.
        plot().foreColor = kRed;
        plot().Line(5, 5, 80, 40);
        return plot().Image().copy();
    }

    // Holds the files the screenshot and export tests write; it is removed with the fixture.
    QTemporaryDir shots_;
};

TEST_F(InsertViewHelpTest, EveryCommandOfTheseMenusIsEnabled) {
    const MainMenu& m = window_->menu();
    for (QAction* action : {m.horizontalMarker, m.verticalMarker, m.text, m.pointLabel, m.gridSettings, m.help, m.about,
                            m.saveScreenshot, m.exportGraph, m.print}) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
}

// The answers are Y = 0, the colour "other" (which opens the colour dialog, answered green), then
// two empty answers. The dialog must be asked exactly once.
TEST_F(InsertViewHelpTest, HorizontalMarkerAsksTheCommonColourDialogForOther) {
    dialogs_.answerColor(0x00FF00);
    Answer("0");
    Answer("other");
    Answer("");
    Answer("");
    window_->menu().horizontalMarker->trigger();
    // Maps world y = 0 to a pixel row with half-even rounding; the marker is checked a third of
    // the way across on that row.
    const int row = static_cast<int>(RoundHalfEven(WorldToPixelY(window_->windowFields().window(), plot().Height(), 0)));
    EXPECT_EQ(dialogs_.colorRequests(), 1);
    EXPECT_EQ(plot().Point(plot().Width() / 3, row), 0x00FF00u);
    EXPECT_FALSE(window_->graphCommands().promptState().active);
    EXPECT_EQ(window_->prompt().Text(), "");
}

// The window is disabled while the dialog is open. The stored grid text keeps "pi/2" as written
// rather than a number. Only picAxes is redrawn; picPlot still equals the copied curve.
TEST_F(InsertViewHelpTest, GridSettingsRedrawTheAxesButNotTheCurves) {
    const QImage curves = DrawCurve();
    const QImage axes = window_->surfaces().picAxes.Image().copy();
    window_->menu().gridSettings->trigger();
    auto* dialog = window_->findChild<GridSettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(window_->isEnabled());
    const GridAxisControls& x = dialog->column(GridSettingsDialog::X);
    x.txtMajor->setText("pi/2");
    x.txtMinor->setText("pi/8");
    ASSERT_TRUE(dialog->TryClose());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(window_->gridSettings().StrXMajor, "pi/2");
    EXPECT_EQ(stored(working_file::GridMajorUnitText(working_file::Axis::X)), "pi/2");
    EXPECT_TRUE(plot().Image() == curves);
    EXPECT_FALSE(window_->surfaces().picAxes.Image() == axes);
}

TEST_F(InsertViewHelpTest, HelpDisablesTheWindowUntilItCloses) {
    window_->menu().help->trigger();
    auto* help = window_->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(window_->isEnabled());
    EXPECT_TRUE(help->isVisible());
    help->close();
    EXPECT_TRUE(window_->isEnabled());
}

// About appears as one scripted message whose text starts with the product name and version line.
TEST_F(InsertViewHelpTest, AboutShowsTheProductAndVersion) {
    window_->menu().about->trigger();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages().back().title, "About Quorvanta");
    EXPECT_TRUE(dialogs_.messages().back().text.startsWith("Quorvanta v1.0\n"));
}

TEST_F(InsertViewHelpTest, ScreenshotAfterAResizeHasTheNewGraphSizeAndShowsThePlot) {
    // Events are processed so the graph has its new size before the screenshot is taken.
    window_->SetOuterSize({700, 560});
    test::ProcessEvents();
    DrawCurve();
    const QString path = shots_.path() + "/after-resize";
    dialogs_.answerFileName(path);
    window_->menu().saveScreenshot->trigger();
    QImage saved;
    ASSERT_TRUE(saved.load(path, "BMP"));
    // The BMP has the graph's size, and (5, 5) is where DrawCurve's stroke begins.
    EXPECT_EQ(saved.size(), window_->graph()->size());
    EXPECT_EQ(saved.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);  // the red stroke, in 0xRRGGBB
}

// The export paints again what the display shows: the axes' labels as text, the curve on
// picPlot in its colour.
TEST_F(InsertViewHelpTest, ExportGraphWritesWhatTheGraphShowsAsVectors) {
    DrawCurve();
    // The name is given without an extension; the SVG filter adds ".svg".
    dialogs_.answerFileName(shots_.path() + "/graph");
    dialogs_.answerFilter(3);  // SVG
    window_->menu().exportGraph->trigger();
    QFile file(shots_.path() + "/graph.svg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // The curve's red is written as a colour, the labels as text elements, with no embedded raster
    // image; the viewBox matches the graph's size.
    EXPECT_TRUE(svg.contains("#ff0000"));
    EXPECT_TRUE(svg.contains("</text>"));
    EXPECT_FALSE(svg.contains("<image"));
    const QSize graph = window_->graph()->size();
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(graph.width()).arg(graph.height()).toUtf8()));
}

// No file name is answered, so the request counts as cancelled: one file request, an empty folder
// and no message.
TEST_F(InsertViewHelpTest, CancelledScreenshotWritesNothing) {
    window_->menu().saveScreenshot->trigger();
    EXPECT_EQ(dialogs_.fileRequests().size(), 1u);
    EXPECT_TRUE(QDir(shots_.path()).isEmpty());
    EXPECT_TRUE(dialogs_.messages().empty());
}

}  // namespace
}  // namespace qv
