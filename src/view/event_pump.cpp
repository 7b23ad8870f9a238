#include "view/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace qv {

void EventPump::yieldBusy() {
    countYield();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ < std::chrono::milliseconds(1)) return;
    lastPump_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventPump::yieldWaiting() {
    countYield();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    lastPump_ = std::chrono::steady_clock::now();
}

void ScriptedEventPump::idle(int count) {
    for (int i = 0; i < count; ++i) then([] {});
}

void ScriptedEventPump::deliverNext() {
    countYield();
    if (steps_.empty()) {
        requestClose();
        return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

// Busy loops run many steps between the events a test cares about: a busy yield delivers a
// step only when one is queued and otherwise just counts, so a plot run with no script runs to
// its end instead of closing.
void ScriptedEventPump::yieldBusy() {
    if (steps_.empty()) {
        countYield();
        return;
    }
    deliverNext();
}

void ScriptedEventPump::yieldWaiting() { deliverNext(); }

}  // namespace qv
