// The function rows' keyboard rules, the automatic tick and what is written to the WorkingFile,
// on the real main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

#include "app/function_rows.h"
#include "app/main_window.h"
#include "key_input.h"
#include "shown_window_test.h"
#include "tools/prompt_line.h"
#include "view/event_pump.h"

namespace qv {
namespace {

// Runs on the main window shown by ShownWindowTest, through the window's own function rows, slot
// settings and WorkingFile.
class FunctionRowsTest : public test::ShownWindowTest {
protected:
    FunctionRow& row(int slot) { return window_->functionRows().row(slot); }
    // Sets the mode in both the window's slot settings and the rows, so the stored setting and the
    // row's boxes agree. In these tests mode 3 is the one whose row uses both txtF and txtP.
    void SetMode(int slot, int modeNumber) {
        const PlotMode mode = PlotModeFromNumber(modeNumber);
        window_->slotSettings()[slot].mode = mode;
        window_->functionRows().SetMode(slot, mode);
    }
    // Reads the FunctEnabled entry stored for key "F" plus the slot, e.g. slot 2 reads "F2"; the
    // tests expect "1" for ticked and "0" for unticked.
    std::string enabledFlag(int slot) {
        return Stored(window_->workingFile(), "FunctEnabled", ("F" + std::to_string(slot)).c_str());
    }
    // Sends a FocusOut straight to the box, so the box's leave handling runs without real focus
    // having to move.
    static void LeaveBox(QLineEdit* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
};

// Typing "2" ticks the row. After "x" the box holds "2x", so one Backspace still leaves text and
// the tick stays. The second Backspace empties the box, which unticks it and stores "0".
TEST_F(FunctionRowsTest, TypingTicksTheRowAndDeletingEverythingUnticksIt) {
    test::TypeText(row(0).txtF, "2");
    EXPECT_TRUE(row(0).chkF->isChecked());
    EXPECT_EQ(enabledFlag(0), "1");
    test::TypeText(row(0).txtF, "x");
    test::PressKey(row(0).txtF, Qt::Key_Backspace);
    EXPECT_TRUE(row(0).chkF->isChecked());
    test::PressKey(row(0).txtF, Qt::Key_Backspace);
    EXPECT_FALSE(row(0).chkF->isChecked());
    EXPECT_EQ(enabledFlag(0), "0");
}

// In mode 3 a text in txtF alone leaves the row unticked. Adding txtP ticks it, and removing
// txtP's only character unticks it again.
TEST_F(FunctionRowsTest, ParametricRowIsTickedOnlyWithBothTexts) {
    SetMode(1, 3);
    test::TypeText(row(1).txtF, "t");
    EXPECT_FALSE(row(1).chkF->isChecked());
    test::TypeText(row(1).txtP, "t");
    EXPECT_TRUE(row(1).chkF->isChecked());
    EXPECT_EQ(enabledFlag(1), "1");
    test::PressKey(row(1).txtP, Qt::Key_Backspace);
    EXPECT_FALSE(row(1).chkF->isChecked());
}

// An empty row's tick is taken back at once and stored as "0". Slot 3 shows the same refusal with
// only txtF filled, and a tick that stays once txtP has text too.
TEST_F(FunctionRowsTest, TickingAnIncompleteRowIsUndoneAndStoredUnticked) {
    row(2).chkF->click();
    EXPECT_FALSE(row(2).chkF->isChecked());
    EXPECT_EQ(enabledFlag(2), "0");

    SetMode(3, 3);
    row(3).txtF->setText("t");
    row(3).chkF->click();
    EXPECT_FALSE(row(3).chkF->isChecked());
    row(3).txtP->setText("t");
    row(3).chkF->click();
    EXPECT_TRUE(row(3).chkF->isChecked());
    EXPECT_EQ(enabledFlag(3), "1");
}

// Both boxes drop every space, '=' and '?' as they are typed: "t = ?1" leaves "t1" and "?2 =t "
// leaves "2t".
TEST_F(FunctionRowsTest, BlankEqualsAndQuestionMarkAreRefusedInBothBoxes) {
    SetMode(0, 3);
    test::TypeText(row(0).txtF, "t = ?1");
    test::TypeText(row(0).txtP, "?2 =t ");
    EXPECT_EQ(row(0).txtF->text(), "t1");
    EXPECT_EQ(row(0).txtP->text(), "2t");
}

TEST_F(FunctionRowsTest, ArrowKeysMoveBetweenFBoxesButNotPastTheEnds) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // Down from the top row and Up from the third row both reach slot 1. Down on the last row (3)
    // and Up on the first (0) leave focus where it was.
    for (const Case& c : {Case{0, Qt::Key_Down, 1}, Case{2, Qt::Key_Up, 1}, Case{3, Qt::Key_Down, 3},
                          Case{0, Qt::Key_Up, 0}}) {
        SCOPED_TRACE(c.from);
        row(c.from).txtF->setFocus();
        // Lets the focus change take effect before it is checked; the ASSERT stops the case if
        // focus never arrived, since the key would go to the wrong box.
        test::ProcessEvents();
        ASSERT_EQ(QApplication::focusWidget(), row(c.from).txtF);
        test::PressKey(row(c.from).txtF, c.key);
        EXPECT_EQ(QApplication::focusWidget(), row(c.to).txtF);
    }
    // In a Y box the arrows are ordinary keys.
    SetMode(1, 3);
    row(1).txtP->setFocus();
    test::ProcessEvents();
    test::PressKey(row(1).txtP, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), row(1).txtP);
}

// Leaving a box turns the mode's upper-case letter into the variable and stores the text under
// the slot and its PlotMode.
TEST_F(FunctionRowsTest, LeavingABoxNormalisesTheLetterAndStoresTheText) {
    struct Case {
        int slot, mode;
        bool yBox;
        const char* typed;
        const char* shown;
        const char* key;
    };
    // Mode 1's letter is X and mode 2's is A, so "X^2" becomes "x^2" and "2cos(3A)" becomes
    // "2cos(3a)". In slot 3, mode 1 leaves "A+T" as typed. The key is built from the slot and the
    // mode number, e.g. slot 2 in mode 3 gives "Par23" for the Y box.
    for (const Case& c : {Case{0, 1, false, "X^2", "x^2", "Function01"}, Case{1, 2, false, "2cos(3A)", "2cos(3a)", "Function12"},
                          Case{2, 3, true, "T^2", "t^2", "Par23"}, Case{3, 1, false, "A+T", "A+T", "Function31"}}) {
        SCOPED_TRACE(c.key);
        SetMode(c.slot, c.mode);
        QLineEdit* box = c.yBox ? row(c.slot).txtP : row(c.slot).txtF;
        test::TypeText(box, c.typed);
        LeaveBox(box);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(Stored(window_->workingFile(), "FunctInput", c.key), c.shown);
    }
}

// Row 0 is marked and the prompt shows a red error first. Shift is pressed because it types no
// text, so only the key release's clearing is tested: white box and label, empty prompt,
// ButtonFace background.
TEST_F(FunctionRowsTest, KeyReleaseClearsASyntaxMarkAndThePromptLine) {
    window_->rowBehaviour().MarkSyntaxError(0, false);
    window_->prompt().Show("Syntax Error", PromptBackground::Error);
    test::PressKey(row(0).txtF, Qt::Key_Shift);
    EXPECT_EQ(row(0).txtF->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(row(0).lblF->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window_->prompt().Text(), "");
    EXPECT_EQ(window_->prompt().background(), window_->prompt().ColourOf(PromptBackground::ButtonFace));
}

}  // namespace
}  // namespace qv
