// SetInterfaceEnabled in the combinations the plotter, the drag replot and the tools use.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "app/function_rows.h"
#include "app/graph_widget.h"
#include "app/interface_lock.h"
#include "app/main_window.h"
#include "app/view_window_fields.h"
#include "paint_counter.h"
#include "shown_window_test.h"
#include "view/event_pump.h"

namespace qv {
namespace {

class InterfaceLockTest : public test::ShownWindowTest {
protected:
    // "X" for each enabled part, "-" for each disabled one: Xmin Xmax Ymin Ymax, the five menus,
    // the graph, the Plot button, and per row chkF txtF lblF txtP lblP.
    std::string State() {
        std::string s;
        auto mark = [&s](bool on) { s += on ? 'X' : '-'; };
        for (int f = 0; f < 4; ++f) mark(window_->field(f)->isEnabled());
        s += ' ';
        for (QAction* menu : window_->menuBar()->actions()) mark(menu->isEnabled());
        s += ' ';
        mark(window_->graph()->isEnabled());
        mark(window_->plotButton()->isEnabled());
        for (int i = 0; i < 4; ++i) {
            const FunctionRow& r = window_->functionRows().row(i);
            s += ' ';
            for (QWidget* w : {static_cast<QWidget*>(r.chkF), static_cast<QWidget*>(r.txtF),
                               static_cast<QWidget*>(r.lblF), static_cast<QWidget*>(r.txtP),
                               static_cast<QWidget*>(r.lblP)}) {
                mark(w->isEnabled());
            }
        }
        return s;
    }
};

TEST_F(InterfaceLockTest, CombinationsInUseWithAndWithoutSquareUnits) {
    struct Case {
        bool controls, graph, button, square;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, true, false, "---- ------ -X ----- ----- ----- -----"},  // Plot button run
        {false, true, true, false, "---- ------ XX ----- ----- ----- -----"},   // replot after a drag
        {false, true, false, false, "---- ------ X- ----- ----- ----- -----"},  // a tool runs
        {true, true, true, false, "XXXX XXXXXX XX XXXXX XXXXX XXXXX XXXXX"},    // unlocked
        {true, true, true, true, "XX-- XXXXXX XX XXXXX XXXXX XXXXX XXXXX"},     // Y fields follow the lock
    };
    for (const Case& c : cases) {
        window_->windowFields().ShowSquareLock(c.square);
        window_->interfaceLock().SetInterfaceEnabled(c.controls, c.graph, c.button);
        EXPECT_EQ(State(), c.expected) << c.controls << c.graph << c.button << c.square;
    }
}

TEST_F(InterfaceLockTest, TheBoxBeingTypedInGetsTheFocusBackWhenUnlocked) {
    QLineEdit* box = window_->functionRows().row(2).txtF;
    box->setFocus();
    test::ProcessEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    window_->interfaceLock().SetInterfaceEnabled(false, false, true);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    window_->interfaceLock().SetInterfaceEnabled(true, true, true);
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// The picture looks the same locked or not, so a plot run's lock and unlock leave it unpainted
// (at a device pixel ratio of 2 a repaint copies 31 MB).
TEST_F(InterfaceLockTest, LockingAndUnlockingLeaveTheGraphUnpainted) {
    test::PaintCounter counter(window_->graph());
    for (const bool graph : {false, true}) {
        window_->interfaceLock().SetInterfaceEnabled(false, graph, true);
        test::ProcessEvents();
        window_->interfaceLock().SetInterfaceEnabled(true, true, true);
        test::ProcessEvents();
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(window_->graph()->isEnabled());
}

}  // namespace
}  // namespace qv
