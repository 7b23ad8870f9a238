/*
 * Tests FunctSettings, the settings dialog for one slot, through a fixture that mirrors the main
 * window. The fixture holds an owner widget with four function rows, an array of slot settings, a
 * working file in a temporary folder, and ScriptedDialogs, which records messages and answers
 * colour requests. OpenSlotSettings opens the dialog. On commit it writes keys to the working
 * file, updates the row, and reports each layout and each write result to counters. Tests fill the
 * boxes, call TryClose, then read stored keys, settings and row widgets back. A parameterised
 * suite pins the validation messages and their order; other tests cover mode switches, width
 * rounding, colour choice, Escape, accessible names and Tab order.
 */
#include "dialogs/function_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <memory>
#include <vector>

#include "app/function_row_widgets.h"
#include "app/slot_settings_editing.h"
#include "document/document_schema.h"
#include "document/ini_store.h"
#include "expr/evaluator.h"
#include "support/case_name.h"
#include "support/gui/keyboard_reach.h"
#include "support/gui/scripted_dialogs.h"

namespace qv {
namespace {

namespace wf = working_file;

// A press and release at (2,2), sent straight to the widget so no real pointer or window focus is
// needed.
void Click(QWidget* widget) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void PressEscape(QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// The dialog for one slot over a bare owner window with the four rows, as the main window has
// them; every write and layout the commit makes is counted.
class FunctSettingsTest : public ::testing::Test {
protected:
    // The owner is shown so the dialog has a visible window over it; owner_->isEnabled() later
    // tells whether the open dialog still blocks it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        owner_ = std::make_unique<QWidget>();
        owner_->resize(600, 200);
        rows_ = std::make_unique<FunctionRowWidgets>(owner_.get());
        owner_->show();
    }
    void TearDown() override {
        // The dialog goes before the rows and owner it was opened over; if it already deleted
        // itself, the QPointer gives null and the delete does nothing.
        delete dialog_.data();
        rows_.reset();
        owner_.reset();
    }

    // Each call builds a new IniFile over the same path, so the test's writes and the dialog's
    // writes meet in one file.
    IniFile file() const { return IniFile((dir_.path() + "/temp.tmp").toStdString()); }
    std::string stored(const IniKey& key) const {
        // "<missing>" tells an absent key apart from one stored empty.
        return ReadIniValue(file().path(), key.section, key.name(), "<missing>");
    }

    // Opened as the main window opens it, the commit shown in the rows.
    FunctSettings& open(int slot) {
        // Recorded so that settings() and row() look at the slot just opened.
        slot_ = slot;
        dialog_ = OpenSlotSettings(owner_.get(), slot,
                                   {
                                       .rows = *rows_,
                                       .settings = settings_,
                                       .workingFile = file(),
                                       .evaluator = evaluator_,
                                       .dialogs = dialogs_,
                                       .layoutRows = [this] { ++layouts_; },
                                       .reportWrite = [this](bool written) { failedWrites_ += written ? 0 : 1; },
                                   });
        return *dialog_;
    }
    SlotSettings& settings() { return settings_[static_cast<std::size_t>(slot_)]; }
    FunctionRow& row() { return rows_->row(slot_); }

    // Fills the boxes and selects a mode; returns whether the dialog closed.
    bool closeWith(int mode, const char* min, const char* max, const char* step, const char* width) {
        // Modes 1 to 4 pick rectangular, polar, parametric and relation, in that order.
        QRadioButton* const options[] = {dialog_->optRect(), dialog_->optPolar(), dialog_->optParam(),
                                         dialog_->optRelation()};
        options[mode - 1]->setChecked(true);
        dialog_->txtMin()->setText(QString::fromLatin1(min));
        dialog_->txtMax()->setText(QString::fromLatin1(max));
        dialog_->txtStep()->setText(QString::fromLatin1(step));
        dialog_->txtWidth()->setText(QString::fromLatin1(width));
        // False means a message was shown and the dialog stayed open.
        return dialog_->TryClose();
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<FunctionRowWidgets> rows_;
    // Each slot starts from its own defaults; slot 0's colour, for example, shows as 0x0000FF when
    // the dialog opens.
    std::array<SlotSettings, 4> settings_{DefaultSlotSettings(0), DefaultSlotSettings(1), DefaultSlotSettings(2),
                                          DefaultSlotSettings(3)};
    Evaluator evaluator_;
    ScriptedDialogs dialogs_;
    // Becomes null if the dialog deletes itself on closing, which the Escape test allows for.
    QPointer<FunctSettings> dialog_;
    int slot_ = 0;
    int layouts_ = 0;
    int failedWrites_ = 0;
};

// One validation row: the mode to select, the four box texts, and the message expected.
struct CloseCase {
    const char* name;
    int mode;
    const char* min;
    const char* max;
    const char* step;
    const char* width;
    const char* message;  // "" when the values are accepted
};

class FunctSettingsValidationTest : public FunctSettingsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FunctSettingsValidationTest, RefusesWithTheFirstFailedCheckOrCommits) {
    const CloseCase& c = GetParam();
    open(0);
    const bool closed = closeWith(c.mode, c.min, c.max, c.step, c.width);
    // An empty message means the values must pass: the dialog closes, no message is shown, and the
    // owner is enabled again.
    if (*c.message == '\0') {
        EXPECT_TRUE(closed);
        EXPECT_TRUE(dialogs_.messages().empty());
        EXPECT_TRUE(owner_->isEnabled());
        return;
    }
    EXPECT_FALSE(closed);
    // Exactly one message: only the first failed check is reported.
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const MessageRequest& m = dialogs_.messages().front();
    EXPECT_EQ(m.text, c.message);
    EXPECT_EQ(m.title, "Quorvanta");
    EXPECT_EQ(m.icon, MessageIcon::Stop);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    // Refused: still open, nothing committed, the boxes as they were.
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_FALSE(owner_->isEnabled());
    EXPECT_EQ(dialog_->txtMax()->text(), c.max);
    // Mode and width keys still absent show that nothing reached the file.
    EXPECT_EQ(stored(wf::SlotMode(0)), "<missing>");
    EXPECT_EQ(stored(wf::SlotWidth(0)), "<missing>");
    EXPECT_EQ(layouts_, 0);
}

// DomainCheckedBeforeStep has both a reversed domain and a zero step, and expects Invalid Domain,
// which fixes the order of the checks. An empty rectangular step passes, but an empty parametric
// step does not. Widths must be above 0 and below 10, so 9.9 and 0.4 pass while 10, 0 and px fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctSettingsValidationTest,
    ::testing::Values(
        CloseCase{"PolarAccepted", 2, "0", "2pi", "pi/50", "2", ""},
        CloseCase{"EqualBoundsAccepted", 1, "1", "1", "", "2", ""},
        CloseCase{"EmptyBoundsAccepted", 1, "", "", "", "2", ""},  // empty bounds read as 0 and 0
        CloseCase{"ReversedBounds", 1, "2", "1", "", "2", "Invalid Domain"},
        CloseCase{"DomainCheckedBeforeStep", 2, "2", "1", "0", "10", "Invalid Domain"},
        CloseCase{"PolarZeroStep", 2, "0", "1", "0", "10", "Step must be greater than zero"},
        CloseCase{"ParametricEmptyStep", 3, "0", "1", "", "2", "Step must be greater than zero"},
        CloseCase{"ParametricNegativeStep", 3, "0", "1", "-pi", "2", "Step must be greater than zero"},
        CloseCase{"WidthJustBelowTen", 1, "0", "1", "0", "9.9", ""},
        CloseCase{"WidthBelowOne", 1, "0", "1", "0", "0.4", ""},
        CloseCase{"WidthTen", 1, "0", "1", "0", "10", "Line width must be greater than 0 and less than 10"},
        CloseCase{"WidthZero", 1, "0", "1", "0", "0", "Line width must be greater than 0 and less than 10"},
        CloseCase{"WidthNotANumber", 1, "0", "1", "0", "px", "Line width must be greater than 0 and less than 10"}),
    qv::testing::CaseName());

TEST_F(FunctSettingsTest, PolarCommitStoresTextsAsTypedAndSwitchesTheRow) {
    file().writeText(wf::FunctionText(0, PlotMode::Rectangular), "x^2");
    file().writeText(wf::SlotEnabled(0), "1");
    row().txtF->setText("x^2");
    open(0);
    // The boxes keep their typed texts in the file, while settings hold the values: 2pi as
    // 6.28318530717958 and pi/50 as 2pi/100.
    ASSERT_TRUE(closeWith(2, "0", "2pi", "pi/50", "3"));
    EXPECT_EQ(stored(wf::PolarMin(0)), "0");
    EXPECT_EQ(stored(wf::PolarMax(0)), "2pi");
    EXPECT_EQ(stored(wf::PolarStep(0)), "pi/50");
    EXPECT_EQ(stored(wf::SlotMode(0)), "2");  // " 2" on disk
    EXPECT_EQ(stored(wf::SlotWidth(0)), "3");
    EXPECT_EQ(stored(wf::SlotConnected(0)), "True");
    EXPECT_EQ(settings().mode, PlotMode::Polar);
    EXPECT_DOUBLE_EQ(settings().max, 6.28318530717958);
    EXPECT_NEAR(settings().step, 6.28318530717958 / 100, 1e-15);
    EXPECT_EQ(settings().width, 3);
    // No polar text stored yet: the row is empty and unticked, and that is stored.
    EXPECT_EQ(row().lblF->text(), "r1(a)=");
    EXPECT_EQ(row().txtF->text(), "");
    EXPECT_FALSE(row().chkF->isChecked());
    EXPECT_EQ(stored(wf::SlotEnabled(0)), "0");
    // One commit gives one layout and no failed writes.
    EXPECT_EQ(layouts_, 1);
    EXPECT_EQ(failedWrites_, 0);
    // The rectangular text is kept for when the slot comes back.
    EXPECT_EQ(stored(wf::FunctionText(0, PlotMode::Rectangular)), "x^2");
}

// A relation has no domain: its boxes are hidden and not checked, and no domain key is written.
TEST_F(FunctSettingsTest, RelationCommitStoresModeFourAndShowsItsOwnText) {
    file().writeText(wf::FunctionText(0, PlotMode::Relation), "x^2+y^2=4");
    open(0);
    // The relation's stored text is already there, so the row shows it ticked.
    ASSERT_TRUE(closeWith(4, "2", "1", "0", "2"));  // a reversed domain does not matter
    EXPECT_EQ(stored(wf::SlotMode(0)), "4");
    EXPECT_EQ(stored(wf::RectMin(0)), "<missing>");  // never written
    EXPECT_EQ(settings().mode, PlotMode::Relation);
    EXPECT_EQ(row().lblF->text(), "R1:");
    EXPECT_EQ(row().txtF->text(), "x^2+y^2=4");
    EXPECT_TRUE(row().chkF->isChecked());
    // The second text box is hidden, since a relation has one text.
    EXPECT_TRUE(row().txtP->isHidden());
    // Opened again, the dialog selects the relation and hides the domain.
    open(0);
    EXPECT_TRUE(dialog_->optRelation()->isChecked());
    EXPECT_FALSE(dialog_->optRect()->isChecked());
    EXPECT_FALSE(dialog_->txtMin()->isVisibleTo(dialog_));
    // Switching back to rectangular relabels the row F1(x)=.
    ASSERT_TRUE(closeWith(1, "0", "0", "", "2"));
    EXPECT_EQ(row().lblF->text(), "F1(x)=");
}

TEST_F(FunctSettingsTest, WidthsRoundToTheNearestWholeNumber) {
    open(1);
    // 9.9 passes validation and only then rounds to 10, a width that would be refused if typed.
    ASSERT_TRUE(closeWith(1, "0", "0", "", "9.9"));
    EXPECT_EQ(settings().width, 10);
    open(1);
    ASSERT_TRUE(closeWith(1, "0", "0", "", "0.4"));
    // 0.4 rounds to 0, while the file keeps the text 0.4.
    EXPECT_EQ(settings().width, 0);
    EXPECT_EQ(stored(wf::SlotWidth(1)), "0.4");
    open(1);
    ASSERT_TRUE(closeWith(1, "0", "0", "", "2.5"));
    EXPECT_EQ(settings().width, 2);  // ties to even
}

TEST_F(FunctSettingsTest, InitializeShowsTheSlotAndModeSwitchesReloadTheDomainBoxes) {
    // Slot 2 is parametric and dotted with width 4 and a colour. A rectangular minimum, the
    // restricted flag and a parametric maximum are stored, so each mode's boxes show their own
    // keys.
    settings_[2].mode = PlotMode::Parametric;
    settings_[2].connected = false;
    settings_[2].width = 4;
    rows_->SetColour(2, 0x123456);
    file().writeText(wf::RectMin(2), "-pi");
    file().writeText(wf::RectRestrict(2), "1");
    file().writeText(wf::ParamMax(2), "20");
    FunctSettings& d = open(2);
    EXPECT_EQ(d.windowTitle(), "X3(t)= , Y3(t)=");
    EXPECT_TRUE(d.optParam()->isChecked());
    EXPECT_TRUE(d.optDot()->isChecked());
    EXPECT_EQ(d.txtWidth()->text(), "4");
    EXPECT_EQ(d.color(), 0x123456u);
    EXPECT_EQ(d.txtMax()->text(), "20");
    EXPECT_EQ(d.txtStep()->text(), "0.02");  // the dialog's own default
    EXPECT_FALSE(d.txtStep()->isHidden());
    // The restricted box is hidden in this mode; it is shown, and ticked, once rectangular is
    // selected below.
    EXPECT_TRUE(d.chkRestrict()->isHidden());

    // The typed maximum is dropped on switching: each mode reloads its boxes from the file, and
    // the rectangular maximum, never written, shows 0.
    d.txtMax()->setText("typed, not committed");
    d.optRect()->setChecked(true);
    EXPECT_EQ(d.windowTitle(), "F3(x)=");
    EXPECT_EQ(d.txtMin()->text(), "-pi");
    EXPECT_EQ(d.txtMax()->text(), "0");
    EXPECT_TRUE(d.chkRestrict()->isChecked());
    EXPECT_TRUE(d.txtStep()->isHidden());
    EXPECT_TRUE(d.lblStep()->isHidden());
    d.optParam()->setChecked(true);
    // Switching back reloads 20 from the file, not the discarded typed text.
    EXPECT_EQ(d.txtMax()->text(), "20");
}

TEST_F(FunctSettingsTest, OtherModesFieldsStayUntouched) {
    // A commit changes only its own mode's fields: the rectangular commit keeps the step 0.7, and
    // the polar commit keeps restricted at 1 though the box was ticked.
    settings_[0].step = 0.7;
    open(0);
    ASSERT_TRUE(closeWith(1, "-1", "1", "", "2"));
    EXPECT_DOUBLE_EQ(settings().step, 0.7);
    EXPECT_DOUBLE_EQ(settings().min, -1);
    settings_[0].restricted = 1;
    open(0);
    dialog_->chkRestrict()->setChecked(true);
    ASSERT_TRUE(closeWith(2, "0", "1", "0.5", "2"));
    EXPECT_EQ(settings().restricted, 1);
    EXPECT_EQ(stored(wf::RectRestrict(0)), "0");  // written by the first commit only
}

TEST_F(FunctSettingsTest, ParametricCommitShowsTheYBoxAndTicksACompleteRow) {
    file().writeText(wf::FunctionText(3, PlotMode::Parametric), "cos(t)");
    file().writeText(wf::ParText(3, PlotMode::Parametric), "sin(t)");
    open(3);
    ASSERT_TRUE(closeWith(3, "0", "2pi", "0.1", "1"));
    EXPECT_EQ(row().lblF->text(), "X4(t)=");
    EXPECT_EQ(row().txtF->text(), "cos(t)");
    EXPECT_EQ(row().txtP->text(), "sin(t)");
    EXPECT_FALSE(row().txtP->isHidden());
    EXPECT_TRUE(row().chkF->isChecked());
    EXPECT_EQ(stored(wf::SlotEnabled(3)), "1");
    EXPECT_EQ(stored(wf::SlotMode(3)), "3");
}

TEST_F(FunctSettingsTest, TheColourPictureAsksForAColourAndCancelKeepsTheLastOne) {
    FunctSettings& d = open(0);
    EXPECT_EQ(d.color(), 0x0000FFu);
    dialogs_.cancelColor();  // nothing chosen yet in this run: black
    // Clicking the swatch asks once; cancelled with nothing chosen before, the colour becomes 0.
    Click(d.picColor());
    EXPECT_EQ(d.color(), 0u);
    dialogs_.answerColor(0x00FF00);
    dialogs_.cancelColor();
    // The first of these requests is answered with green and the second is cancelled, which keeps
    // green: three requests in all.
    d.PickColor();
    d.PickColor();
    EXPECT_EQ(d.color(), 0x00FF00u);
    EXPECT_EQ(dialogs_.colorRequests(), 3);
    ASSERT_TRUE(closeWith(1, "0", "0", "", "2"));
    // 0x00FF00 is stored as its decimal value, 65280, and both colour boxes of the row take it.
    EXPECT_EQ(stored(wf::SlotColor(0)), "65280");
    EXPECT_EQ(settings().color, 0x00FF00u);
    EXPECT_EQ(row().boxF->colour(), 0x00FF00u);
    EXPECT_EQ(row().boxP->colour(), 0x00FF00u);
}

// The dialog alone: it knows no rows and no window state, it hands its settings back.
TEST_F(FunctSettingsTest, TheCommitHandsBackTheSettingsAndTouchesNothingElse) {
    // Settings are passed directly rather than from the window's array, with a restricted flag and
    // a colour, to see what the commit keeps.
    SlotSettings start = DefaultSlotSettings(1);
    start.restricted = 1;
    start.color = 0x123456;
    std::vector<FunctSettingsResult> results;
    // OpenFunctSettings takes no rows and no layout callback; the result arrives only through
    // committed.
    dialog_ = OpenFunctSettings(owner_.get(), 1,
                                {
                                    .settings = start,
                                    .workingFile = file(),
                                    .evaluator = evaluator_,
                                    .dialogs = dialogs_,
                                    .reportWrite = [](bool) {},
                                    .committed = [&](const FunctSettingsResult& r) { results.push_back(r); },
                                });
    EXPECT_EQ(dialog_->color(), 0x123456u);
    ASSERT_TRUE(closeWith(2, "0", "2pi", "pi/50", "3"));
    ASSERT_EQ(results.size(), 1u);
    const FunctSettingsResult& r = results.front();
    EXPECT_EQ(r.slot, 1);
    EXPECT_EQ(r.settings.mode, PlotMode::Polar);
    EXPECT_DOUBLE_EQ(r.settings.max, 6.28318530717958);
    EXPECT_EQ(r.settings.width, 3);
    EXPECT_EQ(r.settings.color, 0x123456u);
    EXPECT_EQ(r.settings.restricted, 1);  // a field of another mode keeps its value
    EXPECT_EQ(stored(wf::SlotMode(1)), "2");
    EXPECT_EQ(settings_[1].mode, PlotMode::Rectangular);  // the window's copy is the caller's to change
    EXPECT_EQ(rows_->row(1).lblF->text(), "F2(x)=");
    EXPECT_TRUE(owner_->isEnabled());
}

TEST_F(FunctSettingsTest, EscapeClosesThroughTheSameValidation) {
    FunctSettings& d = open(0);
    // 12 is outside the width range, so Escape goes through the same check and is refused with one
    // message.
    d.txtWidth()->setText("12");
    PressEscape(d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    d.txtWidth()->setText("1");
    PressEscape(d);
    // The dialog may have deleted itself on closing, which the QPointer shows as null.
    EXPECT_TRUE(dialog_.isNull() || !dialog_->isVisible());
    EXPECT_TRUE(owner_->isEnabled());
}

// Each control says what it is, not the caption of its frame; the labels are their boxes' buddies.
TEST_F(FunctSettingsTest, EveryControlIsNamedForItsMeaning) {
    FunctSettings& d = open(0);
    // UnnamedControls lists the controls without an accessible name; on failure they are printed
    // joined by spaces.
    EXPECT_TRUE(test::UnnamedControls(&d).isEmpty()) << test::UnnamedControls(&d).join(' ').toStdString();
    const std::pair<QWidget*, const char*> names[] = {
        {d.txtMin(), "Domain minimum"}, {d.txtMax(), "Domain maximum"}, {d.txtStep(), "Step"},
        {d.txtWidth(), "Line width"},   {d.picColor(), "Line color"},   {d.chkRestrict(), "Restricted"},
    };
    for (const auto& [control, name] : names) EXPECT_EQ(test::AccessibleName(control), name);
    for (QLabel* label : d.findChildren<QLabel*>()) {
        // The colour swatch turns up among the labels and is skipped, since it names a colour and
        // has no box of its own.
        if (label != d.picColor()) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
}

// The swatch is in the Tab chain, between the style options and the width, and opens the colour
// dialog from the keyboard.
TEST_F(FunctSettingsTest, TheColourSwatchIsReachedByTabAndOpenedBySpaceOrEnter) {
    FunctSettings& d = open(0);
    QApplication::processEvents();  // the activation the dialog asked for when it opened
    d.optConnected()->setFocus(Qt::TabFocusReason);
    // Where the platform gives no keyboard focus, key events would reach nothing, so the test is
    // skipped.
    if (QApplication::focusWidget() != d.optConnected()) GTEST_SKIP() << "no keyboard focus on this platform";
    // The next two Tab stops after the connected option are the swatch, then the width box.
    EXPECT_EQ(test::TabChainNames(&d, 2), QStringList({"Line color", "Line width"}));
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Each key gets its own colour, built from the low byte of its key code, so every press
        // must make its own request.
        const std::uint32_t colour = 0x102030u + static_cast<std::uint32_t>(key & 0xFF);
        dialogs_.answerColor(colour);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(d.picColor(), &press);
        EXPECT_EQ(d.color(), colour) << key;
    }
    EXPECT_EQ(dialogs_.colorRequests(), 3);
}

}  // namespace
}  // namespace qv
