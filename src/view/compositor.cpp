#include "view/compositor.h"

#include <algorithm>

namespace qv {

Compositor::Compositor(SurfaceStack& surfaces, QObject* parent) : QObject(parent), surfaces_(surfaces) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Compositor::OnFrame);
    surfaces_.picAxes.SetChangeListener([this] { OnSurfaceChanged(); });
    surfaces_.picPlot.SetChangeListener([this] { OnSurfaceChanged(); });
    // Whatever the surfaces held before we watched them is shown at the first frame.
    surfaces_.picAxes.TakeChanged();
    surfaces_.picPlot.TakeChanged();
    surfaces_.picAxes.MarkChanged();
}

Compositor::~Compositor() {
    surfaces_.picAxes.SetChangeListener(nullptr);
    surfaces_.picPlot.SetChangeListener(nullptr);
}

void Compositor::OnSurfaceChanged() {
    if (timer_.isActive()) return;
    const long long elapsed = sinceLastCompose_.isValid() ? sinceLastCompose_.elapsed() : kFrameMs;
    timer_.start(static_cast<int>(std::clamp<long long>(kFrameMs - elapsed, 0, kFrameMs)));
}

void Compositor::OnFrame() {
    // Both flags are taken so that each re-arms its listener.
    const bool axesChanged = surfaces_.picAxes.TakeChanged();
    const bool plotChanged = surfaces_.picPlot.TakeChanged();
    if (axesChanged || plotChanged) Compose();
}

void Compositor::ComposeNow() {
    timer_.stop();
    surfaces_.picAxes.TakeChanged();
    surfaces_.picPlot.TakeChanged();
    Compose();
}

void Compositor::Compose() {
    ComposeDisplay(surfaces_);
    sinceLastCompose_.start();
    ++compositions_;
    emit Composed();
}

}  // namespace qv
