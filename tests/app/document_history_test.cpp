// Edit > Undo and Redo through a started session: each user change is one step, and taking it
// back restores the screen and the WorkingFile together.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <array>

#include "app/document_history.h"
#include "app/function_rows.h"
#include "app/graph_commands.h"
#include "app/graph_widget.h"
#include "app/grid_toggles.h"
#include "app/insert_view_help_commands.h"
#include "app/interface_lock.h"
#include "app/plot_controller.h"
#include "app/project_commands.h"
#include "app/view_window_fields.h"
#include "dialogs/function_settings.h"
#include "dialogs/grid_settings_dialog.h"
#include "key_input.h"
#include "session_fixture.h"
#include "support/temp_folder.h"
#include "view/grid_settings.h"

namespace qv {
namespace {

namespace wf = working_file;

// Starts a full session and brings each test to a known point: window active, square lock off,
// events settled and history empty. The first user change is then the first step, and Undo starts
// disabled.
class DocumentHistoryTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        start();
        window_->activateWindow();
        test::ProcessEvents();
        // Edits end on focus changes, and Qt delivers focus events only within the active window;
        // without one, the steps these tests count would never be made.
        if (QApplication::activeWindow() != window_.get()) GTEST_SKIP() << "no active window on this platform";
        window_->windowFields().SetSquareLock(false);
        ProcessAndSettle();
        // Cleared last, after the lock change and the settling, so nothing done by start or SetUp
        // is left as a step.
        session_->history().Clear();
    }
    void ProcessAndSettle() { test::ProcessEvents(); }
    const FunctionRow& row(int i) { return window_->functionRows().row(i); }
    // Typing into a box and moving on, as a user does.
    void TypeAndLeave(QLineEdit* box, const QString& text) {
        // The focus-out from clearFocus is what ends the entry; typing alone leaves it pending, as
        // the committed-before-undo test relies on.
        box->setFocus();
        box->clear();
        test::TypeText(box, text);
        box->clearFocus();
    }
    void Undo() {
        window_->menu().undo->trigger();
        ProcessAndSettle();
    }
    void Redo() {
        window_->menu().redo->trigger();
        ProcessAndSettle();
    }
    // Fields reads the four limit boxes on screen, and StoredFields reads the same four keys from
    // the working file. Both use the order Xmin, Xmax, Ymin, Ymax, so one expected array can be
    // compared with either.
    std::array<QString, 4> Fields() const {
        return {window_->field(0)->text(), window_->field(1)->text(), window_->field(2)->text(),
                window_->field(3)->text()};
    }
    std::array<QString, 4> StoredFields() {
        return {QString::fromStdString(stored(wf::kXmin)), QString::fromStdString(stored(wf::kXmax)),
                QString::fromStdString(stored(wf::kYmin)), QString::fromStdString(stored(wf::kYmax))};
    }
    // Any pixel of the plot canvas other than 0xFFFFFF counts as a drawn curve.
    bool CurvesShown() const {
        const Canvas& plot = window_->surfaces().picPlot;
        for (int y = 0; y < plot.Height(); ++y)
            for (int x = 0; x < plot.Width(); ++x)
                if (plot.Point(x, y) != 0xFFFFFF) return true;
        return false;
    }
};

TEST_F(DocumentHistoryTest, ATypedFunctionAndItsTickAreOneStepBackAndForth) {
    EXPECT_FALSE(window_->menu().undo->isEnabled());
    TypeAndLeave(row(0).txtF, "x^2");
    // Typing a function also ticks its slot; the next Undo must take back both as one step.
    ASSERT_EQ(stored(wf::FunctionText(0, PlotMode::Rectangular)), "x^2");
    ASSERT_EQ(stored(wf::SlotEnabled(0)), "1");
    EXPECT_TRUE(window_->menu().undo->isEnabled());

    Undo();
    EXPECT_EQ(row(0).txtF->text(), "");
    EXPECT_FALSE(row(0).chkF->isChecked());
    // After Undo the key is gone from the file, so stored reports <missing>, not an empty text.
    EXPECT_EQ(stored(wf::FunctionText(0, PlotMode::Rectangular)), "<missing>");
    EXPECT_NE(stored(wf::SlotEnabled(0)), "1");
    // The only step has been undone, so Undo turns off and Redo turns on.
    EXPECT_FALSE(window_->menu().undo->isEnabled());
    EXPECT_TRUE(window_->menu().redo->isEnabled());

    Redo();
    EXPECT_EQ(row(0).txtF->text(), "x^2");
    EXPECT_TRUE(row(0).chkF->isChecked());
    EXPECT_EQ(stored(wf::FunctionText(0, PlotMode::Rectangular)), "x^2");
    EXPECT_FALSE(window_->menu().redo->isEnabled());
}

TEST_F(DocumentHistoryTest, EachKindOfChangeIsOneStepUndoneInTurn) {
    TypeAndLeave(row(1).txtF, "sin(x)");                 // 1: a function
    row(1).chkF->click();                                // 2: its box unticked by hand
    TypeAndLeave(window_->field(0), "-2");               // 3: a typed limit
    window_->menu().gridPolar->trigger();                // 4: a grid toggle
    Navigation& nav = window_->graphCommands().navigation();
    nav.Press(kMiddleButton, 100, 100);                  // 5: one pan drag, however many moves
    nav.Move(kMiddleButton, 120, 100);
    nav.Move(kMiddleButton, 140, 100);
    nav.Release(kMiddleButton, 140, 100);
    ProcessAndSettle();
    // The panned Xmin depends on the graph's size, so it is read back rather than written out.
    const std::string panned = stored(wf::kXmin);
    ASSERT_NE(panned, "-2");

    // Undo goes back in reverse order, first the whole pan drag, which returns Xmin to the typed
    // -2.
    Undo();
    EXPECT_EQ(window_->field(0)->text(), "-2");
    EXPECT_EQ(stored(wf::kXmin), "-2");
    Undo();
    EXPECT_FALSE(window_->gridToggles().polarShown());
    EXPECT_NE(stored(wf::kPolarGrid), "1");
    Undo();
    // Undoing the typed limit brings back -5, the window's starting Xmin.
    EXPECT_EQ(window_->field(0)->text(), "-5");
    EXPECT_EQ(stored(wf::kXmin), "-5");
    Undo();
    EXPECT_TRUE(row(1).chkF->isChecked());
    EXPECT_EQ(stored(wf::SlotEnabled(1)), "1");
    Undo();
    EXPECT_EQ(row(1).txtF->text(), "");

    // Five redos replay all five steps, ending on the panned window in both the box and the file.
    for (int i = 0; i < 5; ++i) Redo();
    EXPECT_EQ(row(1).txtF->text(), "sin(x)");
    EXPECT_FALSE(row(1).chkF->isChecked());
    EXPECT_TRUE(window_->gridToggles().polarShown());
    EXPECT_EQ(window_->field(0)->text().toStdString(), panned);
    EXPECT_EQ(stored(wf::kXmin), panned);
}

// Switching slot 3 to polar in its settings dialog is one step. It changes the row caption, the
// in-memory slot settings and the stored mode together.
TEST_F(DocumentHistoryTest, ASlotsSettingsDialogIsOneStepAndTheRowFollows) {
    row(2).cmdFsettings->click();
    ProcessAndSettle();
    auto* dialog = window_->findChild<FunctSettings*>();
    ASSERT_NE(dialog, nullptr);
    dialog->optPolar()->click();
    // TryClose commits the dialog's changes and closes it; the step is made here.
    ASSERT_TRUE(dialog->TryClose());
    ProcessAndSettle();
    ASSERT_EQ(row(2).lblF->text(), "r3(a)=");

    Undo();
    EXPECT_EQ(row(2).lblF->text(), "F3(x)=");
    EXPECT_EQ(window_->slotSettings()[2].mode, PlotMode::Rectangular);
    // readStrictWhole reads the stored mode as a whole number; 1 is what the file holds for the
    // rectangular mode restored here.
    EXPECT_EQ(workingFile().readStrictWhole(wf::SlotMode(2)), 1);
    Redo();
    EXPECT_EQ(row(2).lblF->text(), "r3(a)=");
    EXPECT_EQ(window_->slotSettings()[2].mode, PlotMode::Polar);
}

// The grid dialog's major unit is held both as text (StrXMajor) and as a value (xMajor). Undo must
// restore both of them and the file key; Redo restores the text and the key.
TEST_F(DocumentHistoryTest, TheGridSettingsDialogIsOneStepInMemoryAndOnFile) {
    GridSettingsDialog* dialog = session_->insertViewHelp().OpenGridSettings();
    ASSERT_NE(dialog, nullptr);
    dialog->column(GridSettingsDialog::X).txtMajor->setText("pi/2");
    ASSERT_TRUE(dialog->TryClose());
    ProcessAndSettle();
    ASSERT_EQ(window_->gridSettings().StrXMajor, "pi/2");

    Undo();
    EXPECT_EQ(window_->gridSettings().StrXMajor, "1");
    EXPECT_DOUBLE_EQ(window_->gridSettings().xMajor, 1);
    EXPECT_NE(stored(wf::GridMajorUnitText(wf::Axis::X)), "pi/2");
    Redo();
    EXPECT_EQ(window_->gridSettings().StrXMajor, "pi/2");
    EXPECT_EQ(stored(wf::GridMajorUnitText(wf::Axis::X)), "pi/2");
}

// Undo replots only if a plot was on screen when it was asked. After Reset Window, the plotted
// curve comes back and plotting has ended. After the canvas is cleared, the next Undo leaves the
// graph empty.
TEST_F(DocumentHistoryTest, UndoReplotsWhereAPlotWasShown) {
    TypeAndLeave(row(0).txtF, "1");
    window_->plotButton()->click();
    ProcessAndSettle();
    ASSERT_TRUE(CurvesShown());
    window_->menu().resetWindow->trigger();  // one step, with its own plot
    ProcessAndSettle();
    Undo();
    EXPECT_EQ(window_->field(0)->text(), "-5");
    EXPECT_FALSE(window_->menu().squareUnits->isChecked());
    EXPECT_TRUE(CurvesShown());
    // The replot has finished by the time events are settled.
    EXPECT_FALSE(window_->plotter().plottingActive());

    window_->surfaces().picPlot.Cls();  // no plot shown: the graph is left empty
    Undo();
    EXPECT_EQ(row(0).txtF->text(), "");
    EXPECT_FALSE(CurvesShown());
}

// The menu's Undo first commits the pending x+1 as a step of its own and then takes it back. The
// box and the file therefore end on x rather than on the empty text before it.
TEST_F(DocumentHistoryTest, AnEntryNotYetStoredIsCommittedBeforeUndoTakesItBack) {
    TypeAndLeave(row(0).txtF, "x");
    row(0).txtF->setFocus();
    test::TypeText(row(0).txtF, "+1");
    Undo();  // from the menu: the box is still focused, its entry "x+1" not yet stored
    EXPECT_EQ(row(0).txtF->text(), "x");
    EXPECT_EQ(stored(wf::FunctionText(0, PlotMode::Rectangular)), "x");
}

// The graph takes the focus from a field when a drag starts on it, while the wheel's zoom has
// not yet rested: the field must not store its limit of that zoom alone, as a step of its own.
TEST_F(DocumentHistoryTest, AFocusedFieldLeftDuringAZoomDoesNotStoreHalfAWindow) {
    TypeAndLeave(row(1).txtF, "x");
    TypeAndLeave(window_->field(1), "3");
    window_->field(2)->setFocus();  // Tab from Xmax
    ProcessAndSettle();
    // The four limits as typed, before any zoom.
    const std::array<QString, 4> typed = Fields();
    QWidget* graph = window_->graph();
    // Three wheel notches go straight to the graph while the Ymin box keeps the focus; the undo
    // checks below show they make a single step.
    for (int notch = 0; notch < 3; ++notch) {
        // An angle delta of (0, 120) is one notch of a standard wheel; there is no pixel delta,
        // button or modifier.
        QWheelEvent wheel(QPointF(60, 50), graph->mapToGlobal(QPointF(60, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(graph, &wheel);
    }
    const std::array<QString, 4> zoomed = Fields();
    ASSERT_NE(zoomed, typed);
    graph->setFocus(Qt::MouseFocusReason);  // what a press on the graph does first
    Navigation& nav = window_->graphCommands().navigation();
    nav.Press(kMiddleButton, 100, 100);
    nav.Move(kMiddleButton, 130, 90);
    nav.Release(kMiddleButton, 130, 90);
    ProcessAndSettle();
    const std::array<QString, 4> panned = Fields();

    // The pan undoes to the zoomed window, then the zoom undoes to the typed one, each matching on
    // screen and in the file. Ymin losing the focus during the zoom added no step between them.
    for (const auto& expected : {zoomed, typed}) {
        Undo();
        EXPECT_EQ(Fields(), expected);
        EXPECT_EQ(StoredFields(), expected);
    }
    // Next goes the typed Xmax, back to its start value 5 with the function still there; the last
    // Undo removes the function.
    Undo();
    EXPECT_EQ(window_->field(1)->text(), "5");
    EXPECT_EQ(row(1).txtF->text(), "x");
    Undo();
    EXPECT_EQ(row(1).txtF->text(), "");
    // Four redos replay the function, Xmax, the zoom and the pan, ending on the panned window.
    for (int i = 0; i < 4; ++i) Redo();
    EXPECT_EQ(Fields(), panned);
    EXPECT_EQ(StoredFields(), panned);
}

// A text typed and erased again changes nothing: no step, however the file's keys were touched.
TEST_F(DocumentHistoryTest, AnEditThatEndsAsItBeganIsNoStep) {
    // The box ends with the text it started with, so no step is made and Undo stays disabled.
    QLineEdit* box = row(2).txtF;
    box->setFocus();
    test::TypeText(box, "x");
    test::PressKey(box, Qt::Key_Backspace);
    box->clearFocus();
    ProcessAndSettle();
    EXPECT_FALSE(window_->menu().undo->isEnabled());
}

// New Project and Open Project each leave Undo disabled, whatever edits came before them.
TEST_F(DocumentHistoryTest, NewAndOpenClearTheHistory) {
    TypeAndLeave(row(0).txtF, "x");
    ASSERT_TRUE(window_->menu().undo->isEnabled());
    session_->commands().NewProject();
    ProcessAndSettle();
    EXPECT_FALSE(window_->menu().undo->isEnabled());

    QTemporaryDir dir;
    const QString project = dir.path() + "/a.lvx";
    // A minimal project whose only key sets the first function to x^3.
    test::WriteBytes(project, "[FunctInput]\nFunction01=x^3\n");
    // An edit after New, so there is a step for Open to clear.
    TypeAndLeave(row(0).txtF, "x");
    // Scripted reply to the file dialog that OpenProject asks.
    dialogs_.answerFileName(project);
    session_->commands().OpenProject();
    ProcessAndSettle();
    EXPECT_FALSE(window_->menu().undo->isEnabled());
    // With the history cleared, Undo leaves the opened project's x^3 in place.
    Undo();
    EXPECT_EQ(row(0).txtF->text(), "x^3");
}

// While SetInterfaceEnabled has the menus locked, Undo changes nothing; after unlocking, the same
// step is undone.
TEST_F(DocumentHistoryTest, NothingIsUndoneWhileTheMenusAreLocked) {
    TypeAndLeave(row(0).txtF, "x");
    window_->interfaceLock().SetInterfaceEnabled(false, true, false);
    Undo();
    EXPECT_EQ(row(0).txtF->text(), "x");
    window_->interfaceLock().SetInterfaceEnabled(true, true, true);
    Undo();
    EXPECT_EQ(row(0).txtF->text(), "");
}

// The expected counts fit a memory budget of 64 MiB divided by the document's size, rounded down
// and held between 1 and 200. For example, 1 MiB gives 64, and 10 MiB gives 6.4, so 6. A size of
// 64 MiB or more gives 1, and small documents stop at 200.
TEST(DocumentHistoryLimit, ALargeDocumentKeepsFewerStepsWithinTheMemoryBudget) {
    struct Case {
        std::size_t bytes;
        int steps;
    };
    for (const Case c : {Case{0, 200}, Case{3000, 200}, Case{335544, 200}, Case{1u << 20, 64},
                         Case{10u << 20, 6}, Case{64u << 20, 1}, Case{std::size_t{1} << 40, 1}}) {
        EXPECT_EQ(HistoryStepLimit(c.bytes), c.steps) << c.bytes << " bytes";
    }
}

TEST(DocumentHistoryLimit, TheOldestStepsOfALargeDocumentGoFirst) {
    testing::TempFolder folder;
    const std::string path = folder.file("temp.tmp");
    // 64 MiB divided by 20 MiB is 3.2, so the limit is three.
    const std::string big(std::size_t{20} << 20, 'x');  // a 20 MB document keeps three steps
    testing::WriteBytes(path, "[F]\nf=0\n" + big);
    int restored = 0;
    // The first callback counts restores; the other two are left as no-ops.
    DocumentHistory history(path, {[&] { ++restored; }, [] {}, [](const QString&) {}});
    ASSERT_EQ(history.stepLimit(), 3);
    // Five commits record the steps from f=0 to f=5; with room for three, only 2→3, 3→4 and 4→5
    // are kept.
    for (int edit = 1; edit <= 5; ++edit) {
        testing::WriteBytes(path, "[F]\nf=" + std::to_string(edit) + "\n" + big);
        history.Commit();
    }
    int undone = 0;
    for (; history.canUndo(); ++undone) history.Undo();
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(restored, 3);
    // Three undos therefore end on f=2; each restore runs the callback once, and the older steps
    // are gone.
    EXPECT_EQ(testing::ReadBytes(path), "[F]\nf=2\n" + big);
}

// The document started small, then the file grew (another window opened a large project in the
// same folder): the budget holds at every step, not only at the start. Undone steps come back
// with Redo, and a new step drops them.
TEST(DocumentHistoryLimit, AFileThatGrowsAfterTheStartStillKeepsTheBudget) {
    testing::TempFolder folder;
    const std::string path = folder.file("temp.tmp");
    testing::WriteBytes(path, "[F]\nf=0\n");
    DocumentHistory history(path, {[] {}, [] {}, [](const QString&) {}});
    // The file is small at the start, so the limit is 200; the growth comes afterwards.
    ASSERT_EQ(history.stepLimit(), 200);
    const std::string big(std::size_t{20} << 20, 'x');
    // Six commits of 20 MiB files: the budget is applied as the commits come, keeping only the
    // last three steps, 3→4 to 5→6.
    for (int edit = 1; edit <= 6; ++edit) {
        testing::WriteBytes(path, "[F]\nf=" + std::to_string(edit) + "\n" + big);
        history.Commit();
    }
    int undone = 0;
    for (; history.canUndo(); ++undone) history.Undo();
    EXPECT_EQ(undone, 3);
    // Three undos reach f=3; Redo then replays 3→4.
    EXPECT_EQ(testing::ReadBytes(path), "[F]\nf=3\n" + big);
    history.Redo();
    EXPECT_EQ(testing::ReadBytes(path), "[F]\nf=4\n" + big);
    EXPECT_TRUE(history.canRedo());
    testing::WriteBytes(path, "[F]\nf=small\n");
    // The new commit drops the leftover redo step; Undo now returns to f=4, the state before the
    // new step.
    history.Commit();
    EXPECT_FALSE(history.canRedo());
    history.Undo();
    EXPECT_EQ(testing::ReadBytes(path), "[F]\nf=4\n" + big);
}

}  // namespace
}  // namespace qv
