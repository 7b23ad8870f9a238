// Changes of a menu bar's menus taken as one: once the batch ends, the bar shows every menu as
// the batch left it.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/batched_menu_bar.h"
#include "app_test_support.h"

namespace qv {
namespace {

TEST(BatchedMenuBar, ABatchEndsWithTheBarLaidOutForItsMenusLastState) {
    BatchedMenuBar bar;
    QMenu* first = bar.addMenu(QStringLiteral("A"));
    QMenu* second = bar.addMenu(QStringLiteral("B"));
    bar.show();
    test::ProcessEvents();
    const int secondLeft = bar.actionGeometry(second->menuAction()).left();
    {
        const BatchedMenuBar::Batch batch(&bar);
        first->menuAction()->setText(QStringLiteral("A much longer title"));
        first->setEnabled(false);
        second->setEnabled(false);
    }
    EXPECT_GT(bar.actionGeometry(second->menuAction()).left(), secondLeft);
    EXPECT_FALSE(first->menuAction()->isEnabled());
    EXPECT_FALSE(second->menuAction()->isEnabled());

    // Without a batch, and with a batch on no bar, each change is taken as it comes.
    const BatchedMenuBar::Batch none(nullptr);
    first->menuAction()->setText(QStringLiteral("A"));
    EXPECT_EQ(bar.actionGeometry(second->menuAction()).left(), secondLeft);
}

}  // namespace
}  // namespace qv
