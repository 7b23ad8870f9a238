/*
 * Tests a document session from start to shutdown: what it reads from the settings and working
 * files, what it writes back, and how the window is laid out. Each test prepares files through
 * SessionTest's settingsFile() and workingFile(). It scripts message and file dialog answers
 * through dialogs_, then calls start(), which builds session_ and window_. The last test compares
 * a window opened at a stored size with one resized by hand to the same frame.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/graph_widget.h"
#include "app/grid_toggles.h"
#include "app/write_failure_warning.h"
#include "dialogs/function_settings.h"
#include "read_only_folder.h"
#include "session_fixture.h"

namespace qv {
namespace {

namespace sf = settings_file;
namespace wf = working_file;

using DocumentSessionTest = test::SessionTest;

// Stored sizes are 15 times the pixel size: 10500 / 15 = 700 and 9000 / 15 = 600, and the leading
// space is accepted. ProperlyExited reads 0 while the run lasts.
TEST_F(DocumentSessionTest, AStartRestoresTheSizeMarksTheRunAndPlotsOnce) {
    settingsFile().writeText(sf::kWindowWidth, " 10500");
    settingsFile().writeText(sf::kWindowHeight, " 9000");
    start();
    EXPECT_EQ(window_->frameGeometry().size(), QSize(700, 600));
    EXPECT_EQ(settingsFile().readText(sf::kProperlyExited), "0");
    EXPECT_EQ(window_->windowTitle(), "Quorvanta");
    // The first plot stored the window as every plot does.
    EXPECT_EQ(stored(wf::kXmin), "-5");
}

TEST_F(DocumentSessionTest, ACrashedRunIsRecoveredOnYes) {
    // ProperlyExited 0 marks the last run as crashed. With Yes scripted, the working file's slot 3
    // and Xmax come back, and the project name given to start is not used.
    settingsFile().writeText(sf::kProperlyExited, "0");
    workingFile().writeText(wf::FunctionText(2, PlotMode::Rectangular), "sin(x)");
    workingFile().writeText(wf::SlotEnabled(2), "1");
    workingFile().writeText(wf::kXmax, "8");
    dialogs_.answerMessage(MessageAnswer::Yes);
    start(QString("ignored.lvx"));
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(window_->functionRows().row(2).txtF->text(), "sin(x)");
    EXPECT_TRUE(window_->functionRows().row(2).chkF->isChecked());
    EXPECT_EQ(window_->field(1)->text(), "8");
    // No project is associated: Save asks for a name.
    session_->commands().SaveProject();
    EXPECT_EQ(dialogs_.fileRequests().size(), 1u);
}

// Exit leads to a true shutDown. The settings then hold the proper exit and the width 640 × 15 =
// 9600.
TEST_F(DocumentSessionTest, ClosingStoresGeometryAndTheProperExitOnce) {
    start();
    window_->SetOuterSize({640, 560});
    test::ProcessEvents();
    window_->menu().exit->trigger();
    EXPECT_TRUE(session_->shutDown());
    EXPECT_TRUE(window_->isHidden());
    EXPECT_EQ(settingsFile().readText(sf::kProperlyExited), "1");
    EXPECT_EQ(settingsFile().readText(sf::kWindowWidth), "9600");
    EXPECT_EQ(settingsFile().readText(sf::kWindowState), "0");
    EXPECT_TRUE(window_->pump().closing());
}

// While the settings dialog is open, the main window is disabled, and neither closing nor shutDown
// succeeds. TryClose commits the dialog, and both then go through. Row index 1 gives the title
// F2(x)=.
TEST_F(DocumentSessionTest, TheSettingsButtonOpensTheDialogAndBlocksClosingUntilItCommits) {
    start();
    window_->functionRows().row(1).cmdFsettings->click();
    test::ProcessEvents();
    auto* dialog = window_->findChild<FunctSettings*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(window_->isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "F2(x)=");

    EXPECT_FALSE(window_->close());
    EXPECT_FALSE(session_->shutDown());

    EXPECT_TRUE(dialog->TryClose());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(session_->shutDown());
}

TEST_F(DocumentSessionTest, AnUnwritableWorkingFileIsReportedOncePerRun) {
    start();
    test::ReadOnlyPath guard(folder());
    // Where the folder cannot be made read-only, the test is skipped.
    if (!guard.effective()) GTEST_SKIP() << "cannot make a read-only folder here";
    // Three grid changes each try to write the working file; only the first failure brings a
    // warning, and it names the working file's path.
    window_->menu().gridPolar->trigger();
    window_->menu().gridRect->trigger();
    window_->menu().gridPolar->trigger();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const MessageRequest& warning = dialogs_.messages().front();
    EXPECT_TRUE(warning.text.contains(workingPath()));
    EXPECT_EQ(warning.icon, MessageIcon::Warning);
    EXPECT_EQ(warning.title, "Quorvanta");
}

// Every size-dependent place of the main window, for comparing two windows.
std::vector<QRect> SizeDependentGeometry(MainWindow& window) {
    // The vectors are compared element by element, so both windows must be collected in this same
    // order.
    std::vector<QRect> places{window.frameGeometry(), window.graph()->geometry(), window.promptLine()->geometry(),
                              window.menuLine(0)->geometry(), window.plotButton()->geometry(),
                              QRect(0, 0, window.surfaces().picAxes.Width(), window.surfaces().picAxes.Height())};
    for (int i = 0; i < FunctionRowWidgets::kRows; ++i) {
        const FunctionRow& row = window.functionRows().row(i);
        places.insert(places.end(), {row.boxF->geometry(), row.txtF->geometry(), row.cmdFsettings->geometry()});
    }
    return places;
}

// A stored size too small, too large or unreadable opens the window whole on the screen, and
// laid out as a user's resize to that size lays it out (the graph, the rows, the buttons).
TEST_F(DocumentSessionTest, AStoredSizeOffTheScreenOpensFittedAndLaidOutForItsSize) {
    const std::vector<std::pair<const char*, const char*>> stored = {
        {"3000", "3000"}, {"99999999", "45000"}, {"abc", "-5"}, {"0", "9015"}};
    for (const auto& [width, height] : stored) {
        settingsFile().writeText(sf::kWindowWidth, width);
        settingsFile().writeText(sf::kWindowHeight, height);
        // Marks the last run as properly exited, so no recovery question interrupts start.
        settingsFile().writeText(sf::kProperlyExited, "1");
        start();
        const QRect frame = window_->frameGeometry();
        const QRect area = window_->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(frame)) << width << " x " << height;
        // A fitted window keeps at least 467 pixels each way.
        EXPECT_GE(frame.width(), 467);
        EXPECT_GE(frame.height(), 467);

        // A second window with its own scripted pump is shown, moved and resized to the first's
        // frame, as a user would do it. Equal geometry lists mean the start laid the window out as
        // that resize does.
        ScriptedEventPump pump;
        MainWindow resized(&pump);
        resized.show();
        resized.move(frame.topLeft());
        resized.SetOuterSize(frame.size());
        test::ProcessEvents();
        EXPECT_EQ(SizeDependentGeometry(*window_), SizeDependentGeometry(resized)) << width << " x " << height;
        // The session is destroyed before its window, and both before the next case starts
        // another.
        session_.reset();
        window_.reset();
    }
}

}  // namespace
}  // namespace qv
