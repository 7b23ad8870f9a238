// View > Parameters through a started session: a new value redraws the curves as a Plot of the
// value typed into the text would, a drag and a typed value are one undo step each, the panel
// locks with the controls, and a document's bad entries are told.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/document_history.h"
#include "app/function_row_widgets.h"
#include "app/graph_widget.h"
#include "app/interface_lock.h"
#include "app/parameter_controller.h"
#include "app/parameter_panel.h"
#include "app/plot_controller.h"
#include "app/table_of_values.h"
#include "dialogs/table_window.h"
#include "dialogs/value_table_model.h"
#include "expr/number_text.h"
#include "key_input.h"
#include "session_fixture.h"

namespace qv {
namespace {

namespace wf = working_file;

// The document the fixture loads. Its CRLF lines set a -5 to 5 window and two ticked curves that
// use k and b. k has value 2, range -5 to 5 and step 0.5. b has value 1, range 0 to 3 and step 1.
constexpr const char* kDocument =
    "[window]\r\nXmin=-5\r\nXmax=5\r\nYmin=-5\r\nYmax=5\r\n[view]\r\nSquareUnits=0\r\n"
    "[FunctInput]\r\nFunction01=kx^2-b\r\nFunction11=ksin(x)\r\n[FunctEnabled]\r\nF0=1\r\nF1=1\r\n"
    "[Parameters]\r\nName1=k\r\nValue1=2\r\nMin1=-5\r\nMax1=5\r\nStep1=0.5\r\n"
    "Name2=b\r\nValue2=1\r\nMin2=0\r\nMax2=3\r\nStep2=1\r\n";

// The fixture writes kDocument before start(), so the session loads those parameters. It then
// clears the history, so every canUndo check sees only the steps a test takes.
class ParameterPanelTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        test::WriteBytes(workingPath(), kDocument);
        start();
        // The load is not meant to be undone; after this, one undo back to the loaded state leaves
        // canUndo false.
        session_->history().Clear();
    }
    ParameterPanel& panel() { return window_->parameterPanel(); }
    ParameterController& controller() { return window_->parameters(); }
    // copy() takes the picture as it stands now, so a later frame cannot change the image being
    // compared.
    QImage Plot() const { return window_->surfaces().picPlot.Image().copy(); }
    // A frame may still be pending after the events are handled. Drawing it here lets the checks
    // see the finished picture.
    void Settle() {
        test::ProcessEvents();
        if (controller().framePending()) controller().DrawPendingFrame();
    }
    // A slider dragged by the mouse through positions and let go.
    void Drag(QSlider* slider, std::initializer_list<int> positions) {
        // Holding the slider down makes every position before the release one drag.
        // ADragIsOneUndoStep relies on that.
        slider->setSliderDown(true);
        for (int p : positions) slider->setSliderPosition(p);
        slider->setSliderDown(false);
        Settle();
    }
    // Selecting everything first makes the typed text replace the old value. Enter then commits
    // it, as a user would.
    void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        test::TypeText(field, text);
        test::PressEnter(field);
        Settle();
    }
};

TEST_F(ParameterPanelTest, HiddenByDefaultAndShownFromTheViewMenu) {
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(window_->menu().parameters->isChecked());
    const QRect graph = window_->graph()->geometry();
    window_->menu().parameters->trigger();
    test::ProcessEvents();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(window_->graph()->geometry(), graph);  // a window of its own: the layout stays
    // Closing the panel's own window has to uncheck the View menu action too.
    panel().close();
    test::ProcessEvents();
    EXPECT_FALSE(window_->menu().parameters->isChecked());
}

TEST_F(ParameterPanelTest, TheDocumentsParametersAreShownAndBound) {
    ASSERT_EQ(panel().rowCount(), 2);
    EXPECT_EQ(panel().nameField(0)->text(), "k");
    EXPECT_EQ(panel().valueField(0)->text(), "2");
    EXPECT_EQ(panel().slider(0)->maximum(), 20);  // -5 ... 5 in steps of 0.5
    // A slider position counts steps up from the minimum: (2 - (-5)) / 0.5 = 14.
    EXPECT_EQ(panel().slider(0)->value(), 14);
    ASSERT_EQ(window_->evaluator().parameters().size(), 2u);
    // The second parameter, b = 1, reached the evaluator with its value from the document.
    EXPECT_EQ(window_->evaluator().parameters()[1].value, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{panel().nameField(0), panel().valueField(0), panel().slider(0),
                                                      panel().minField(0), panel().maxField(0), panel().stepField(0),
                                                      panel().playButton(0), panel().periodField(0),
                                                      panel().removeButton(0), panel().addButton()}) {
        EXPECT_FALSE(w->accessibleName().isEmpty());
        // A nonzero TabFocus bit means the control can be reached with the Tab key.
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0);
    }
    EXPECT_EQ(panel().slider(0)->accessibleName(), "k slider");
    EXPECT_EQ(panel().periodField(0)->text(), "4");
}

// The frame a new value draws is the picture a Plot of the texts with the value typed in gives.
TEST_F(ParameterPanelTest, ANewValueRedrawsAsAPlotOfTheTypedValue) {
    // Only k changes, to 3.5. b stays 1, which is why the texts below read -1.
    Type(panel().valueField(0), "3.5");
    EXPECT_GT(controller().framesDrawn(), 0);
    const QImage framed = Plot();

    FunctionRowWidgets& rows = window_->functionRows();
    rows.row(0).txtF->setText("3.5x^2-1");
    rows.row(1).txtF->setText("3.5sin(x)");
    window_->plotButton()->click();
    test::ProcessEvents();
    // The frame drawn by the parameter change must match a plain Plot of the rewritten texts pixel
    // for pixel.
    EXPECT_TRUE(framed == Plot());
}

// An open table of values is computed again for the new value.
TEST_F(ParameterPanelTest, AnOpenTableFollowsTheValue) {
    TableWindow& table = *session_->tableOfValues().Open();
    test::ProcessEvents();
    ASSERT_EQ(table.model().CellText(0, 0), "-5");
    EXPECT_EQ(table.model().CellText(0, 1), "49");  // 2 * 25 - 1
    Type(panel().valueField(0), "3");
    test::ProcessEvents();
    // The first row, x = -5, is worked out again with k = 3: 3 * 25 - 1 = 74.
    EXPECT_EQ(table.model().CellText(0, 1), "74");
}

TEST_F(ParameterPanelTest, ADragIsOneUndoStep) {
    QSlider* slider = panel().slider(0);
    // The drag runs from position 14 up to 18, so k becomes 18 * 0.5 - 5 = 4.
    Drag(slider, {15, 16, 17, 18});
    EXPECT_EQ(panel().valueField(0)->text(), "4");
    EXPECT_EQ(window_->evaluator().parameters()[0].value, 4);
    EXPECT_EQ(stored(wf::ParameterValue(0)), "4");
    ASSERT_TRUE(session_->history().canUndo());

    // One undo restores 2 in the file, the evaluator and the field. canUndo being false then shows
    // the four positions were recorded as one step.
    window_->menu().undo->trigger();
    test::ProcessEvents();
    EXPECT_EQ(stored(wf::ParameterValue(0)), "2");
    EXPECT_EQ(window_->evaluator().parameters()[0].value, 2);
    EXPECT_EQ(panel().valueField(0)->text(), "2");
    EXPECT_FALSE(session_->history().canUndo());
}

// Each Right key moves b one step of 1, from 1 to 3. A single undo gives 2, so each key press is
// its own undo step.
TEST_F(ParameterPanelTest, ArrowKeysStepTheSliderEachAStep) {
    QSlider* slider = panel().slider(1);
    test::PressKey(slider, Qt::Key_Right);
    test::PressKey(slider, Qt::Key_Right);
    Settle();
    EXPECT_EQ(window_->evaluator().parameters()[1].value, 3);
    EXPECT_EQ(stored(wf::ParameterValue(1)), "3");
    window_->menu().undo->trigger();
    test::ProcessEvents();
    EXPECT_EQ(stored(wf::ParameterValue(1)), "2");
}

// A name that clashes with a function and a Min above b's Max of 3 are each refused. The field
// goes back to its old text, and nothing is recorded for undo.
TEST_F(ParameterPanelTest, BadNamesAndRangesAreRefused) {
    Type(panel().nameField(0), "sin");
    EXPECT_EQ(panel().nameField(0)->text(), "k");
    EXPECT_NE(panel().problem().indexOf("function"), -1);
    Type(panel().minField(1), "9");
    EXPECT_EQ(panel().minField(1)->text(), "0");
    EXPECT_EQ(window_->evaluator().parameters()[1].min, 0);
    EXPECT_FALSE(session_->history().canUndo());

    // A valid rename still passes to both the evaluator and the stored document.
    Type(panel().nameField(1), "c");
    EXPECT_EQ(window_->evaluator().parameters()[1].name, "c");
    EXPECT_EQ(stored(wf::ParameterName(1)), "c");
}

// Adding appends a third parameter named c. Removing k then moves b to slot 0 and leaves the third
// stored name empty.
TEST_F(ParameterPanelTest, AddAndRemove) {
    panel().addButton()->click();
    Settle();
    ASSERT_EQ(panel().rowCount(), 3);
    EXPECT_EQ(window_->evaluator().parameters()[2].name, "c");
    EXPECT_EQ(stored(wf::ParameterName(2)), "c");
    panel().removeButton(0)->click();
    Settle();
    ASSERT_EQ(panel().rowCount(), 2);
    EXPECT_EQ(stored(wf::ParameterName(0)), "b");
    EXPECT_EQ(stored(wf::ParameterName(2)), "");
}

// Locking the interface disables the panel and also stops the running play. Unlocking enables the
// panel again.
TEST_F(ParameterPanelTest, ARunningToolLocksThePanelAndStopsPlay) {
    panel().playButton(0)->click();
    EXPECT_TRUE(panel().playing(0));
    window_->interfaceLock().SetInterfaceEnabled(false, true, false);
    EXPECT_FALSE(panel().isEnabled());
    EXPECT_FALSE(panel().playing(0));
    window_->interfaceLock().SetInterfaceEnabled(true, true, true);
    EXPECT_TRUE(panel().isEnabled());
}

// Play runs for about 400 ms, handling events in slices of up to 20 ms so the play timer can fire.
// The second click pauses it, and the whole run must then undo as one step back to 2.
TEST_F(ParameterPanelTest, APlayRunIsOneUndoStep) {
    panel().playButton(0)->click();
    ASSERT_TRUE(panel().playing(0));
    EXPECT_EQ(panel().playButton(0)->text(), "Pause");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
    panel().playButton(0)->click();
    Settle();
    EXPECT_FALSE(panel().playing(0));
    EXPECT_GT(controller().framesDrawn(), 0);
    const double moved = window_->evaluator().parameters()[0].value;
    EXPECT_NE(moved, 2);
    EXPECT_EQ(stored(wf::ParameterValue(0)), StandardText(moved));
    window_->menu().undo->trigger();
    test::ProcessEvents();
    EXPECT_EQ(window_->evaluator().parameters()[0].value, 2);
    EXPECT_FALSE(session_->history().canUndo());
}

// No SetUp override: each test writes its own document before calling start().
class BadParametersTest : public test::SessionTest {};

// The entry named x and the third entry, whose Min3 of 4 lies above its Max3 of 1, are both
// refused and named in the problem text. Only k loads, so the panel has one row.
TEST_F(BadParametersTest, BadEntriesAreToldAndTheRestLoads) {
    test::WriteBytes(workingPath(),
                     "[Parameters]\r\nName1=k\r\nValue1=2\r\nName2=x\r\nName3=b\r\nMin3=4\r\nMax3=1\r\n");
    start();
    ASSERT_EQ(window_->parameterPanel().rowCount(), 1);
    EXPECT_NE(window_->parameterPanel().problem().indexOf("Name2=x"), -1);
    EXPECT_NE(window_->parameterPanel().problem().indexOf("Name3=b"), -1);
}

}  // namespace
}  // namespace qv
