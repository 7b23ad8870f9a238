#pragma once

#include <deque>
#include <functional>

#include "view/event_pump.h"

namespace qv {

// A pump for tests: each yield delivers the next scripted step (a key, a click, a pointer move,
// a close) to the same handlers real events reach. When the script runs out the pump reports
// closing(), so a loop that waits for more input than the test gave ends instead of hanging.
class ScriptedEventPump : public EventPump {
public:
    using Step = std::function<void()>;

    // Adds a step delivered at a later yield.
    void then(Step step) { steps_.push_back(std::move(step)); }

    // Adds `count` yields that deliver nothing (busy loops advance by one step each).
    void idle(int count);

    void yieldBusy() override;
    void yieldWaiting() override;

    bool exhausted() const { return steps_.empty(); }

private:
    void deliverNext();

    std::deque<Step> steps_;
};

}  // namespace qv
