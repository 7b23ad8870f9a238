/*
 * Tests start the whole session on a WorkingFile prepared as raw INI bytes and then inspect the
 * window it builds: function rows, per-slot settings, grid settings, grid toggles and the view
 * window fields. The keys tell how a slot's text is found: FunctionSM names slot S and mode M, and
 * ParSM holds the second text of a parametric row. The cases cover how values are spelled, the
 * defaults for missing keys, modes outside the known range, and values the load writes back to the
 * file.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/function_row_widgets.h"
#include "app/graph_widget.h"
#include "app/grid_toggles.h"
#include "app/view_window_fields.h"
#include "app/working_file_loader.h"
#include "session_fixture.h"

namespace qv {
namespace {

namespace wf = working_file;

class LoadWorkingFileTest : public test::SessionTest {
protected:
    // Starts on a WorkingFile holding `content` (the last run ended properly, no project).
    void startWith(const QByteArray& content) {
        // The bytes must be on disk before start(), because the tests check what the load produced
        // right after it.
        test::WriteBytes(workingPath(), content);
        start();
    }
    // Slots are numbered from 0, while the row labels count from 1.
    FunctionRow& row(int i) { return window_->functionRows().row(i); }
    SlotSettings& slot(int i) { return window_->slotSettings()[static_cast<std::size_t>(i)]; }
};

TEST_F(LoadWorkingFileTest, PlotStyleIsConnectedOnlyForTrueSpelledExactly) {
    // The match is case-sensitive: only the exact spelling True counts as connected, and
    // lower-case true does not.
    startWith("[function]\nconnected0=true\nconnected1=True\nconnected2=False\n");
    EXPECT_FALSE(slot(0).connected);
    EXPECT_TRUE(slot(1).connected);
    EXPECT_FALSE(slot(2).connected);
    EXPECT_TRUE(slot(3).connected);  // missing: the default "True"
}

TEST_F(LoadWorkingFileTest, AnEnabledRowWithoutItsTextsLoadsUncheckedAndStoresIt) {
    // Row 0 is enabled but has no Function0 text. Row 1 uses the default mode 1 and has
    // Function11. Row 2 is parametric with Function23 but no Par23.
    startWith(
        "[modes]\nmode2=3\n"
        "[FunctInput]\nFunction11=x^2\nFunction23=cos(t)\n"
        "[FunctEnabled]\nF0=1\nF1=1\nF2=1\nF3=0\n");
    EXPECT_FALSE(row(0).chkF->isChecked());
    EXPECT_EQ(stored(wf::SlotEnabled(0)), "0");
    EXPECT_TRUE(row(1).chkF->isChecked());
    EXPECT_EQ(stored(wf::SlotEnabled(1)), "1");
    // Parametric needs the Y text as well.
    EXPECT_FALSE(row(2).chkF->isChecked());
    EXPECT_EQ(stored(wf::SlotEnabled(2)), "0");
}

TEST_F(LoadWorkingFileTest, EachModeShowsItsTextsCaptionAndDomain) {
    startWith(
        "[function]\ncolor1=65280\nwidth1=3\n"
        "[modes]\nmode0= 2\nmode1=3\nmode3=7\npolarMax0=2pi\nparamMin1=-1\nparamStep1=pi/50\n"
        "[FunctInput]\nFunction01=rect text\nFunction02=1+cos(a)\nFunction13=cos(t)\nPar13=sin(t)\n"
        "[FunctEnabled]\nF1=1\n");
    EXPECT_EQ(row(0).lblF->text(), "r1(a)=");
    EXPECT_EQ(row(0).txtF->text(), "1+cos(a)");
    EXPECT_EQ(slot(0).mode, PlotMode::Polar);
    EXPECT_DOUBLE_EQ(slot(0).max, 6.28318530717958);
    EXPECT_DOUBLE_EQ(slot(0).step, 0.1);  // the load default
    EXPECT_TRUE(row(0).txtP->isHidden());

    EXPECT_EQ(row(1).lblF->text(), "X2(t)=");
    EXPECT_EQ(row(1).txtF->text(), "cos(t)");
    EXPECT_EQ(row(1).txtP->text(), "sin(t)");
    EXPECT_FALSE(row(1).txtP->isHidden());
    EXPECT_TRUE(row(1).chkF->isChecked());
    EXPECT_DOUBLE_EQ(slot(1).min, -1);
    // paramMax1 is absent, so the load default of 10 holds.
    EXPECT_DOUBLE_EQ(slot(1).max, 10);
    EXPECT_NEAR(slot(1).step, 3.14159265358979 / 50, 1e-12);
    EXPECT_EQ(slot(1).width, 3);
    // 65280 is 0x00FF00, and both colour boxes of the row show it.
    EXPECT_EQ(slot(1).color, 0x00FF00u);
    EXPECT_EQ(row(1).boxF->colour(), 0x00FF00u);
    EXPECT_EQ(row(1).boxP->colour(), 0x00FF00u);

    // A mode outside 1 to 3 leaves the row as it was.
    EXPECT_EQ(row(3).lblF->text(), "F4(x)=");
    EXPECT_EQ(row(2).lblF->text(), "F3(x)=");
}

// Mode 4 is a relation: its text is the one stored under the mode's key, as for the others.
TEST_F(LoadWorkingFileTest, ModeFourIsARelationRowWithItsOwnText) {
    startWith(
        "[modes]\nmode2=4\n"
        "[FunctInput]\nFunction21=x\nFunction24=x^2+y^2=4\n"
        "[FunctEnabled]\nF2=1\n");
    EXPECT_EQ(slot(2).mode, PlotMode::Relation);
    EXPECT_EQ(row(2).lblF->text(), "R3:");
    EXPECT_EQ(row(2).txtF->text(), "x^2+y^2=4");
    EXPECT_TRUE(row(2).txtP->isHidden());
    EXPECT_TRUE(row(2).chkF->isChecked());
}

TEST_F(LoadWorkingFileTest, GridSettingsWindowAndMenusComeFromTheFile) {
    startWith(
        "[window]\nXmin=-2\nXmax=3\nYmin=-1\nYmax=4\n"
        "[view]\nRectGrid=0\nPolarGrid=1\nSquareUnits=0\n"
        "[GridSettings]\nxMajor= .5\nStrXMajor=1/2\nyGridMinor= 0\nxLabelAbbrev=N\n");
    const GridSettings& grid = window_->gridSettings();
    EXPECT_DOUBLE_EQ(grid.xMajor, 0.5);
    EXPECT_EQ(grid.StrXMajor, "1/2");
    EXPECT_EQ(grid.yGridMinor, 0);
    EXPECT_EQ(grid.xGridMinor, 1);
    EXPECT_EQ(grid.xLabelAbbrev, "N");
    EXPECT_EQ(grid.StrYMinor, "1/4");
    EXPECT_FALSE(window_->gridToggles().rectangularShown());
    EXPECT_TRUE(window_->gridToggles().polarShown());
    EXPECT_FALSE(window_->windowFields().squareLocked());
    EXPECT_TRUE(window_->field(2)->isEnabled());
    EXPECT_EQ(window_->field(0)->text(), "-2");
    EXPECT_EQ(window_->field(3)->text(), "4");
}

TEST_F(LoadWorkingFileTest, SquareUnitsLockTheYFieldsAndStoreTheSquaredLimits) {
    // No SquareUnits key is written, so the lock is on by default and the stored Y limits of -1 to
    // 1 are replaced.
    startWith("[window]\nXmin=-10\nXmax=10\nYmin=-1\nYmax=1\n");
    EXPECT_TRUE(window_->windowFields().squareLocked());
    EXPECT_FALSE(window_->field(2)->isEnabled());
    const ViewWindow w = window_->windowFields().window();
    const QSize graph = window_->graph()->size();
    // With square units, Y units per pixel equal the X span of 20 divided by the graph width.
    EXPECT_NEAR((w.ymax - w.ymin) / graph.height(), 20.0 / graph.width(), 1e-9);
    // The squared Ymax is written back, so the file matches the field.
    EXPECT_EQ(stored(wf::kYmax), window_->field(3)->text().toStdString());
}

}  // namespace
}  // namespace qv
