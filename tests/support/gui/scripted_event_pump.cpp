#include "support/gui/scripted_event_pump.h"

namespace qv {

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
