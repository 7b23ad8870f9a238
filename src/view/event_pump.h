#pragma once

// The one place where long loops (plot runs, tool prompts, picks, sums) hand control back to
// the event loop. Loops that compute call yieldBusy() after every step; loops that wait for
// input call yieldWaiting(), which sleeps until an event arrives. Every loop also stops when
// closing() turns true (the main window is closing), so nothing runs after shutdown.

#include <chrono>

namespace qv {

class EventPump {
public:
    virtual ~EventPump() = default;

    // Handles pending events without waiting. To keep a yield cheap it enters the event loop
    // only when about a millisecond has passed since it last did.
    virtual void yieldBusy();

    // Sleeps in the event loop until at least one event has been handled.
    virtual void yieldWaiting();

    // True once the window has started to close; loops unwind when they see it.
    bool closing() const { return closing_; }
    void requestClose() { closing_ = true; }

    // Number of yields so far (busy and waiting), for tests and benchmarks.
    long long yieldCount() const { return yields_; }

protected:
    void countYield() { ++yields_; }

private:
    bool closing_ = false;
    long long yields_ = 0;
    std::chrono::steady_clock::time_point lastPump_{};
};

}  // namespace qv
