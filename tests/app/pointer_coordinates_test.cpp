// View > Pointer Coordinates through the real window: the read-out follows the pointer, gives way
// to messages and tools, and the check mark is remembered.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include "app/app_folder.h"
#include "app/graph_commands.h"
#include "app/graph_widget.h"
#include "app/main_menu.h"
#include "app/view_window_fields.h"
#include "document/document_schema.h"
#include "shown_window_test.h"
#include "tools/prompt_line.h"
#include "view/event_pump.h"

namespace qv {
namespace {

// In this window both axes run from -10 to 10, with the square lock hidden. So the graph's centre
// reads (0, 0) and its top-left corner reads (-10, 10).
class PointerCoordinatesTest : public test::ShownWindowTest {
protected:
    void SetUp() override {
        ShownWindowTest::SetUp();
        window_->windowFields().ShowSquareLock(false);
        window_->windowFields().SetTexts({"-10", "10", "-10", "10"});
    }
    // The move is sent straight to the graph with no buttons held, as a pointer passing over it
    // would be.
    void MoveTo(double x, double y) {
        QWidget* graph = window_->graph();
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(graph, &move);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window_->graph(), &leave);
    }
    std::string prompt() const { return window_->prompt().Text(); }
    QAction& toggle() { return *window_->menu().pointerCoordinates; }
    // Reads the stored check mark from the application's settings file, so the tests can see that
    // toggling the menu item persists.
    std::string storedFlag() const {
        return Stored(SettingsFilePath(ApplicationFolder()), "View", "PointerCoordinates");
    }
};

TEST_F(PointerCoordinatesTest, OffByDefaultThePromptLineStaysAsItIs) {
    EXPECT_FALSE(toggle().isChecked());
    MoveTo(10, 10);
    EXPECT_EQ(prompt(), "");
}

TEST_F(PointerCoordinatesTest, OnTheReadOutFollowsThePointerAndLeavesWithIt) {
    toggle().trigger();
    EXPECT_EQ(storedFlag(), "1");
    QWidget* graph = window_->graph();
    MoveTo(graph->width() / 2.0, graph->height() / 2.0);
    EXPECT_EQ(prompt(), "x = 0  y = 0");
    MoveTo(0, 0);
    // Only the start of the text is checked, because further digits may follow the corner's
    // coordinates.
    EXPECT_TRUE(prompt().starts_with("x = -10  y = 10")) << prompt();
    Leave();
    EXPECT_EQ(prompt(), "");
    MoveTo(0, 0);
    toggle().trigger();
    // Once the read-out is turned off, the prompt line stays blank even with the pointer over the
    // graph.
    EXPECT_EQ(prompt(), "");
    EXPECT_EQ(storedFlag(), "0");
}

// A message already on the prompt line is not overwritten by pointer moves. While the slope tool
// waits, its own prompt stays too. Escape ends the tool so that trigger() returns.
TEST_F(PointerCoordinatesTest, AMessageOrAToolKeepsThePromptLine) {
    toggle().trigger();
    window_->prompt().SetText("Invalid Window");
    MoveTo(5, 5);
    EXPECT_EQ(prompt(), "Invalid Window");
    window_->prompt().Clear();
    std::string during;
    pump_.then([&] {
        MoveTo(5, 5);
        during = prompt();
        window_->graphCommands().navigation().KeyTyped(kEscKey);
    });
    window_->menu().slope->trigger();
    EXPECT_TRUE(during.starts_with("Enter Function Number")) << during;
}

}  // namespace
}  // namespace qv
