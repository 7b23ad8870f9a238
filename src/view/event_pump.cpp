#include "view/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace qv {

// A plot's points come a fraction of a microsecond apart, and reading the clock at every one cost
// as much as a tenth of drawing them. The clock is read every few yields: more of them while the
// readings come less than 20 microseconds apart, every yield again once they come more than 100
// apart, so that the event loop is still entered about once a millisecond.
void EventPump::AdaptClockStride(Clock::duration sinceLastReading) {
    using std::chrono::microseconds;
    if (sinceLastReading > microseconds(100)) {
        clockStride_ = 1;
    } else if (sinceLastReading < microseconds(20) && clockStride_ < kMaxClockStride) {
        clockStride_ *= 2;
    }
}

void EventPump::yieldBusy() {
    countYield();
    if (++sinceReading_ < clockStride_) return;
    sinceReading_ = 0;
    const Clock::time_point now = Clock::now();
    AdaptClockStride(now - lastReading_);
    lastReading_ = now;
    if (now - lastPump_ < std::chrono::milliseconds(1)) return;
    lastPump_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The time spent on events is no step of the loop.
    lastReading_ = Clock::now();
}

void EventPump::yieldWaiting() {
    countYield();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    lastPump_ = lastReading_ = Clock::now();
    clockStride_ = 1;
    sinceReading_ = 0;
}

}  // namespace qv
