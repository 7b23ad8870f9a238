/*
 * Computes a parameter's back-and-forth value from the time since a run started, and emits it
 * about every 16 ms while running. Start records the range and start value and restarts both the
 * clock and the timer; each Tick computes from total elapsed time, so skipped ticks don't slow the
 * motion.
 */
#include "app/parameter_animation.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kFrameMilliseconds = 16;

// Where a value lies on the way min -> max -> min, as a fraction 0..2 of one way.
double PhaseOf(const AnimationRange& range, double value) {
    const double span = range.max - range.min;
    // A zero, negative or NaN span gives phase 0.
    if (!(span > 0)) return 0;
    return std::clamp((value - range.min) / span, 0.0, 1.0);
}

}  // namespace

double AnimatedValue(const AnimationRange& range, double start, double seconds) {
    const double span = range.max - range.min;
    if (!(span > 0) || !(range.periodSeconds > 0)) return range.min;
    // Two ways (there and back) in one period.
    double phase = std::fmod(PhaseOf(range, start) + 2 * seconds / range.periodSeconds, 2.0);
    if (phase > 1) phase = 2 - phase;
    const double steps = range.step > 0 ? std::round(phase * span / range.step) : phase * span;
    const double value = range.step > 0 ? range.min + steps * range.step : range.min + steps;
    return std::clamp(value, range.min, range.max);
}

ParameterAnimation::ParameterAnimation(QObject* parent) : QObject(parent) {
    timer_.setInterval(kFrameMilliseconds);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ParameterAnimation::Tick);
}

void ParameterAnimation::Start(const AnimationRange& range, double from) {
    range_ = range;
    from_ = from;
    clock_.start();
    timer_.start();
}

void ParameterAnimation::Stop() { timer_.stop(); }

void ParameterAnimation::Tick() {
    emit valueMoved(AnimatedValue(range_, from_, static_cast<double>(clock_.elapsed()) / 1000.0));
}

}  // namespace qv
