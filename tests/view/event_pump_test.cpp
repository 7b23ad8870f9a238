// A busy loop stays live: however quickly its steps came before, once they take long the event
// loop is entered within a few of them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <thread>

#include "view/event_pump.h"

namespace qv {
namespace {

TEST(EventPump, StepsThatTurnSlowAfterQuickOnesStillReachTheEventLoopSoon) {
    EventPump pump;
    for (int i = 0; i < 100000; ++i) pump.yieldBusy();  // quick steps: the clock is read seldom
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    int slowSteps = 0;
    while (!handled && slowSteps < 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pump.yieldBusy();
        ++slowSteps;
    }
    EXPECT_TRUE(handled);
    EXPECT_LE(slowSteps, 16);
    EXPECT_EQ(pump.yieldCount(), 100000 + slowSteps);
}

}  // namespace
}  // namespace qv
