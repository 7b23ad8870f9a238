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

}  // namespace qv
