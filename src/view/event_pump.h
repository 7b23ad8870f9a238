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
    // only when about a millisecond has passed since it last did, and reads the clock only every
    // few yields while yields come quickly (see AdaptClockStride).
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
    using Clock = std::chrono::steady_clock;
    // Up to this many busy yields pass between two readings of the clock. A loop whose steps
    // suddenly grow long enters the event loop at most this many steps late, once.
    static constexpr int kMaxClockStride = 16;
    void AdaptClockStride(Clock::duration sinceLastReading);

    bool closing_ = false;
    long long yields_ = 0;
    Clock::time_point lastPump_{};
    Clock::time_point lastReading_{};
    int clockStride_ = 1;   // busy yields per reading of the clock
    int sinceReading_ = 0;  // busy yields since the last reading
};

}  // namespace qv
