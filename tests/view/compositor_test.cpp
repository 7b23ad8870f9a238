#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "view/compositor.h"

namespace qv {
namespace {

// Runs the event loop for about `ms` milliseconds.
void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class CompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunEvents(3 * Compositor::kFrameMs);  // the first frame shows what the surfaces held
        ASSERT_EQ(compositor.CompositionCount(), 1);
        ASSERT_FALSE(compositor.IsScheduled());
    }

    SurfaceStack s{80, 60};
    Compositor compositor{s};
};

TEST_F(CompositorTest, ManyChangesWithinAFrameComposeOnce) {
    int composedSignals = 0;
    QObject::connect(&compositor, &Compositor::Composed, [&] { ++composedSignals; });
    s.picPlot.foreColor = 0x0000FF;
    for (int i = 0; i < 50; ++i) s.picPlot.PSet(i, 10);
    s.picAxes.Line(0, 30, 80, 30);
    EXPECT_TRUE(compositor.IsScheduled());
    EXPECT_EQ(s.picDisplay.Point(5, 10), 0xFFFFFFu);  // not before the frame
    RunEvents(3 * Compositor::kFrameMs);
    EXPECT_EQ(compositor.CompositionCount(), 2);
    EXPECT_EQ(composedSignals, 1);
    EXPECT_EQ(s.picDisplay.Point(5, 10), 0x0000FFu);
    EXPECT_EQ(s.picDisplay.Point(5, 30), 0x000000u);
}

TEST_F(CompositorTest, NothingRunsWhileNothingChanges) {
    RunEvents(5 * Compositor::kFrameMs);
    EXPECT_EQ(compositor.CompositionCount(), 1);
    EXPECT_FALSE(compositor.IsScheduled());
    // The hidden snapshots are not shown, so writing them schedules nothing.
    SavePlot(s);
    s.picStorage2.Line(0, 0, 10, 10);
    EXPECT_FALSE(compositor.IsScheduled());
}

TEST_F(CompositorTest, ComposeNowShowsAtOnceAndCancelsThePendingFrame) {
    s.picPlot.Line(0, 5, 80, 5);
    compositor.ComposeNow();
    EXPECT_EQ(s.picDisplay.Point(40, 5), 0x000000u);
    EXPECT_FALSE(compositor.IsScheduled());
    compositor.ComposeNow();  // asked again with nothing changed: composes all the same
    EXPECT_EQ(compositor.CompositionCount(), 3);
    RunEvents(3 * Compositor::kFrameMs);
    EXPECT_EQ(compositor.CompositionCount(), 3);
}

TEST_F(CompositorTest, ChangesAfterAFrameAreShownAtTheNextOne) {
    s.picPlot.PSet(1, 1);
    RunEvents(3 * Compositor::kFrameMs);
    RestorePlot(s, 0, 0);  // wipes the dot: a change like any drawing
    EXPECT_TRUE(compositor.IsScheduled());
    RunEvents(3 * Compositor::kFrameMs);
    EXPECT_EQ(compositor.CompositionCount(), 3);
    EXPECT_EQ(s.picDisplay.Point(1, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace qv
