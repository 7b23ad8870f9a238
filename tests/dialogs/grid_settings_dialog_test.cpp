/*
 * Tests the grid settings dialog that OpenGridSettings opens over an owner window. The dialog
 * shows the GridSettings held in memory and disables the owner, and its check boxes and options
 * enable the unit boxes, labels and abbreviation list. TryClose evaluates the four unit texts. A
 * refusal shows one stop message and stores nothing. On success the values go back into the
 * settings and twenty keys into the INI file, the redraw callback runs once and the owner is
 * enabled again. The fixture's callbacks count redraws and failed writes so tests can check both.
 */
#include "dialogs/grid_settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "document/document_schema.h"
#include "document/ini_store.h"
#include "expr/evaluator.h"
#include "support/case_name.h"
#include "support/gui/keyboard_reach.h"
#include "support/gui/scripted_dialogs.h"

namespace qv {
namespace {

// kPi / 2 is compared with EXPECT_DOUBLE_EQ, which allows a few units in the last place, so these
// digits are enough.
constexpr double kPi = 3.14159265358979;

// The dialog over a bare owner window, with the grid settings of a new document; every redraw
// and failed write is counted.
class GridSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // path() points into this directory, so nothing can be stored without it.
        ASSERT_TRUE(dir_.isValid());
        owner_ = std::make_unique<QWidget>();
        owner_->show();
    }
    void TearDown() override {
        // QPointer is null once the dialog is gone, and deleting null does nothing; the dialog
        // goes before its owner.
        delete dialog_.data();
        owner_.reset();
    }

    std::string path() const { return (dir_.path() + "/temp.tmp").toStdString(); }
    std::string stored(const IniKey& key) const {
        // "<missing>" separates a key that was never written from any value that was written.
        return ReadIniValue(path(), key.section, key.name(), "<missing>");
    }
    GridSettingsDialog& open() {
        // The dialog writes back into grid_, as later tests check. The second callback counts only
        // writes reported as failed.
        GridSettingsTarget target{grid_,     IniFile(path()), evaluator_, dialogs_, [this] { ++redraws_; },
                                  [this](bool written) { failedWrites_ += written ? 0 : 1; }};
        dialog_ = OpenGridSettings(owner_.get(), std::move(target));
        return *dialog_;
    }
    const GridAxisControls& x() const { return dialog_->column(GridSettingsDialog::X); }
    const GridAxisControls& y() const { return dialog_->column(GridSettingsDialog::Y); }
    // isEnabledTo the window ignores the disabled owner and the window's own state, so only the
    // column's own enabling rules decide.
    static bool Enabled(const QWidget* w) { return w->isEnabledTo(w->window()); }
    void SetUnits(const GridAxisControls& c, const char* major, const char* minor) {
        c.txtMajor->setText(QString::fromLatin1(major));
        c.txtMinor->setText(QString::fromLatin1(minor));
    }
    // The common refusal: one stop message, the dialog still open, the owner still disabled, no
    // key stored and no redraw.
    void ExpectRefusedWith(const char* message) {
        EXPECT_FALSE(dialog_->TryClose());
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        const MessageRequest& m = dialogs_.messages().front();
        EXPECT_EQ(m.text, message);
        EXPECT_EQ(m.title, "Quorvanta");
        EXPECT_EQ(m.icon, MessageIcon::Stop);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_FALSE(owner_->isEnabled());
        EXPECT_EQ(stored(working_file::GridMajorUnit(working_file::Axis::X)), "<missing>");
        EXPECT_EQ(redraws_, 0);
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> owner_;
    GridSettings grid_;
    Evaluator evaluator_;
    ScriptedDialogs dialogs_;
    QPointer<GridSettingsDialog> dialog_;
    int redraws_ = 0;
    int failedWrites_ = 0;
};

TEST_F(GridSettingsDialogTest, ShowsTheSettingsInMemoryAndDisablesTheOwner) {
    // Set before opening, so the dialog shows memory, not file contents. xLabelAbbrev "5" selects
    // list entry 5 under the fixed option; "N" selects the none option and leaves the list
    // disabled.
    grid_.StrYMajor = "2pi";
    grid_.yAxisMinor = 0;
    grid_.yLabelAbbrev = "N";
    grid_.xLabelAbbrev = "5";
    open();
    EXPECT_EQ(dialog_->windowTitle(), "Grid Settings");
    EXPECT_FALSE(owner_->isEnabled());
    EXPECT_TRUE(dialog_->isEnabled());
    EXPECT_EQ(x().txtMajor->text(), "1");
    EXPECT_EQ(x().txtMinor->text(), "1/4");
    EXPECT_EQ(y().txtMajor->text(), "2pi");
    EXPECT_FALSE(y().chkAxisMinor->isChecked());
    EXPECT_TRUE(x().optAbFixed->isChecked());
    EXPECT_EQ(x().cmbFixedAbbrev->currentIndex(), 5);
    EXPECT_TRUE(Enabled(x().cmbFixedAbbrev));
    EXPECT_TRUE(y().optAbNone->isChecked());
    EXPECT_EQ(y().cmbFixedAbbrev->currentIndex(), 3);
    EXPECT_FALSE(Enabled(y().cmbFixedAbbrev));
}

TEST_F(GridSettingsDialogTest, ListHoldsTheEightPrefixesInCodeOrder) {
    open();
    const QStringList expected{"T - Tera (1E+12)", "G - Giga (1E+9)",  "M - Mega (1E+6)", "k - Kilo (1E+3)",
                               "m - Milli (1E-3)", "u - Micro (1E-6)", "n - Nano (1E-9)", "p - Pico (1E-12)"};
    for (const GridAxisControls* c : {&x(), &y()}) {
        ASSERT_EQ(c->cmbFixedAbbrev->count(), 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(c->cmbFixedAbbrev->itemText(i), expected[i]);
        // The list is not editable, so only these eight entries can be chosen.
        EXPECT_FALSE(c->cmbFixedAbbrev->isEditable());
    }
}

TEST_F(GridSettingsDialogTest, EnablingFollowsTheChecksAndOptions) {
    open();
    const GridAxisControls& c = x();
    // Minor ticks and minor grid both off: the minor unit box goes.
    c.chkAxisMinor->click();
    c.chkGridMinor->click();
    EXPECT_FALSE(Enabled(c.txtMinor));
    c.chkGridMinor->click();
    EXPECT_TRUE(Enabled(c.txtMinor));
    // Major ticks off with the major grid on: the unit box stays, the labels go unticked and
    // disabled, and the abbreviation frame with them.
    c.chkAxisMajor->click();
    EXPECT_TRUE(Enabled(c.txtMajor));
    EXPECT_FALSE(c.chkNumbers->isChecked());
    EXPECT_FALSE(Enabled(c.chkNumbers));
    EXPECT_FALSE(Enabled(c.frLabels));
    EXPECT_FALSE(Enabled(c.optAbAuto));
    // Back on: the labels may be ticked again but stay unticked.
    c.chkAxisMajor->click();
    EXPECT_TRUE(Enabled(c.chkNumbers));
    EXPECT_FALSE(c.chkNumbers->isChecked());
    EXPECT_FALSE(Enabled(c.frLabels));
    c.chkNumbers->click();
    EXPECT_TRUE(Enabled(c.frLabels));
    EXPECT_FALSE(Enabled(c.cmbFixedAbbrev));  // "Automatic"
    c.optAbFixed->click();
    EXPECT_TRUE(Enabled(c.cmbFixedAbbrev));
    c.optAbNone->click();
    EXPECT_FALSE(Enabled(c.cmbFixedAbbrev));
    // Both major boxes off: the major unit box goes. The Y column never moved.
    c.chkAxisMajor->click();
    c.chkGridMajor->click();
    EXPECT_FALSE(Enabled(c.txtMajor));
    EXPECT_TRUE(Enabled(y().txtMajor));
    EXPECT_TRUE(Enabled(y().frLabels));
}

// name becomes the test's suffix through CaseName; the four texts are typed into the unit boxes as
// given.
struct RefusalCase {
    const char* name;
    const char* xMajor;
    const char* xMinor;
    const char* yMajor;
    const char* yMinor;
    const char* message;
};

class GridRefusalTest : public GridSettingsDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GridRefusalTest, FirstFailedCheckIsShownAndNothingStored) {
    const RefusalCase& c = GetParam();
    open();
    SetUnits(x(), c.xMajor, c.xMinor);
    SetUnits(y(), c.yMajor, c.yMinor);
    ExpectRefusedWith(c.message);
    // A refused entry stays in the box exactly as typed; it is not reformatted.
    EXPECT_EQ(x().txtMinor->text(), c.xMinor);  // as typed
}

// The rows show the order of checks. Both axes' major-over-minor comparisons run first, X before
// Y. In YMinorNotBelowMajor the Y comparison is reported even though the X minor unit is 0. Sign
// checks run only after that: 0 over -1 passes the comparison but fails on the sign. A text that
// does not evaluate, or an empty one, fails as not greater than zero.
INSTANTIATE_TEST_SUITE_P(
    Checks, GridRefusalTest,
    ::testing::Values(
        RefusalCase{"XMinorNotBelowMajor", "1", "1", "1", "5", "X Major Unit must be greater than X Minor Unit"},
        RefusalCase{"YMinorNotBelowMajor", "1", "0", "1", "2", "Y Major Unit must be greater than Y Minor Unit"},
        RefusalCase{"XMajorZero", "0", "-1", "1", ".5", "X Major Unit must be greater than zero"},
        RefusalCase{"XMinorUnevaluable", "1", "2*(x", "1", ".5", "X Minor Unit must be greater than zero"},
        RefusalCase{"YMajorNegative", "1", ".5", "-2", "-3", "Y Major Unit must be greater than zero"},
        RefusalCase{"YMinorEmpty", "1", ".5", "1", "", "Y Minor Unit must be greater than zero"}),
    qv::testing::CaseName());

// With minor ticks and minor grid both off, 5 over 5 is accepted and stored as typed.
TEST_F(GridSettingsDialogTest, DisabledMinorBoxSkipsTheComparisonButNotTheSign) {
    open();
    SetUnits(x(), "5", "5");
    x().chkAxisMinor->click();
    x().chkGridMinor->click();
    EXPECT_TRUE(dialog_->TryClose());
    EXPECT_EQ(grid_.xMajor, 5);
    EXPECT_EQ(grid_.xMinor, 5);
    EXPECT_EQ(grid_.xAxisMinor, 0);
}

TEST_F(GridSettingsDialogTest, MinorUnitOfADisabledBoxMustStillBePositive) {
    open();
    SetUnits(x(), "5", "0");
    // setChecked sets the same state without clicks; the sign check still refuses 0.
    x().chkAxisMinor->setChecked(false);
    x().chkGridMinor->setChecked(false);
    ExpectRefusedWith("X Minor Unit must be greater than zero");
}

TEST_F(GridSettingsDialogTest, CommitStoresValuesTextsAndCodesThenRedrawsOnce) {
    open();
    SetUnits(x(), "pi/2", "pi/8");
    x().optAbFixed->click();
    // The chosen list index is stored as the text "2".
    x().cmbFixedAbbrev->setCurrentIndex(2);  // "M - Mega (1E+6)"
    SetUnits(y(), "2", ".5");
    // Labels start ticked, so this click unticks them, and the Y minor grid click turns it off;
    // both end up 0.
    y().chkNumbers->click();
    y().chkGridMinor->click();
    ASSERT_TRUE(dialog_->TryClose());
    EXPECT_TRUE(owner_->isEnabled());
    EXPECT_EQ(redraws_, 1);
    EXPECT_EQ(failedWrites_, 0);
    EXPECT_DOUBLE_EQ(grid_.xMajor, kPi / 2);
    EXPECT_EQ(grid_.StrXMajor, "pi/2");
    EXPECT_EQ(grid_.xLabelAbbrev, "2");
    EXPECT_EQ(grid_.yAxisNumber, 0);
    EXPECT_EQ(grid_.yGridMinor, 0);
    namespace wf = working_file;
    // The stored value is the evaluated number, 14 significant digits of pi / 2; ".5" keeps its
    // form without a leading zero.
    EXPECT_EQ(stored(wf::GridMajorUnit(wf::Axis::X)), "1.5707963267949");
    EXPECT_EQ(stored(wf::GridMinorUnit(wf::Axis::Y)), ".5");
    EXPECT_EQ(stored(wf::GridShown(wf::Axis::Y, wf::GridFlag::AxisNumber)), "0");
    EXPECT_EQ(stored(wf::GridMajorUnitText(wf::Axis::X)), "pi/2");
    EXPECT_EQ(stored(wf::GridLabelAbbrev(wf::Axis::X)), "2");
    // Y, left on its default option, is stored as the code "A".
    EXPECT_EQ(stored(wf::GridLabelAbbrev(wf::Axis::Y)), "A");
}

TEST_F(GridSettingsDialogTest, TwentyKeysAreWrittenInTheirOrder) {
    open();
    ASSERT_TRUE(dialog_->TryClose());
    QFile file(QString::fromStdString(path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Only lines with '=' hold keys; the text before the first '=' is the key name.
        if (line.contains('=')) keys << line.section('=', 0, 0);
    }
    // X values and flags come first, then Y's, then the four unit texts, then the two
    // abbreviations.
    const QStringList expected{"xMajor",     "xMinor",     "xAxisMajor", "xAxisMinor",  "xAxisNumber",
                               "xGridMajor", "xGridMinor", "yMajor",     "yMinor",      "yAxisMajor",
                               "yAxisMinor", "yAxisNumber", "yGridMajor", "yGridMinor", "StrXMajor",
                               "StrYMajor",  "StrXMinor",  "StrYMinor",  "xLabelAbbrev", "yLabelAbbrev"};
    EXPECT_EQ(keys, expected);
}

// "2E0" and "0.25" evaluate to plain numbers, but the texts kept in memory are shown again exactly
// as typed.
TEST_F(GridSettingsDialogTest, ReopeningShowsTheTextsAsTyped) {
    open();
    SetUnits(x(), "pi/2", "1/8");
    SetUnits(y(), "2E0", "0.25");
    ASSERT_TRUE(dialog_->TryClose()) << dialog_->ValidationMessage().toStdString();
    open();
    EXPECT_EQ(x().txtMajor->text(), "pi/2");
    EXPECT_EQ(x().txtMinor->text(), "1/8");
    EXPECT_EQ(y().txtMajor->text(), "2E0");
    EXPECT_EQ(y().txtMinor->text(), "0.25");
}

// A refusal leaves the dialog usable; once the entry is corrected, the next TryClose succeeds and
// stores it.
TEST_F(GridSettingsDialogTest, ClosesOnceARefusedEntryIsMended) {
    open();
    SetUnits(x(), "0", "1");
    EXPECT_FALSE(dialog_->TryClose());
    SetUnits(x(), "3", "1");
    ASSERT_TRUE(dialog_->TryClose());
    EXPECT_EQ(grid_.xMajor, 3);
}

// The two columns hold the same captions: each name carries its axis, so a screen reader tells
// the X column's boxes from the Y column's. (A list is named by its entry on this platform.)
// Opened, the dialog has the keyboard.
TEST_F(GridSettingsDialogTest, EveryControlIsNamedWithItsAxisAndTheDialogTakesTheFocus) {
    GridSettingsDialog& d = open();
    EXPECT_TRUE(test::UnnamedControls(&d).isEmpty()) << test::UnnamedControls(&d).join(' ').toStdString();
    const std::pair<QWidget*, const char*> names[] = {
        {x().txtMajor, "Major unit, X axis"},     {x().txtMinor, "Minor unit, X axis"},
        {y().txtMajor, "Major unit, Y axis"},     {y().txtMinor, "Minor unit, Y axis"},
        {y().chkGridMinor, "Minor Grid, Y axis"}, {x().frLabels, "Number Label Abbreviation, X axis"},
    };
    for (const auto& [control, name] : names) EXPECT_EQ(test::AccessibleName(control), name);
    // If the platform reports no active window, the activation and focus checks are skipped.
    QApplication::processEvents();  // the activation the dialog asked for when it opened
    if (QApplication::activeWindow() != nullptr) {
        EXPECT_EQ(QApplication::activeWindow(), &d);
        EXPECT_EQ(QApplication::focusWidget(), x().txtMajor);
    }
}

}  // namespace
}  // namespace qv
