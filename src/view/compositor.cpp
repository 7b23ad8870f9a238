#include "view/compositor.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The logical pixels that cover a rectangle of device pixels, rounded outwards.
QRect LogicalArea(const QRect& device, double scale) {
    if (scale == 1) return device;
    const auto down = [scale](int v) { return static_cast<int>(std::floor(v / scale)); };
    const auto up = [scale](int v) { return static_cast<int>(std::ceil(v / scale)); };
    return QRect(QPoint(down(device.left()), down(device.top())),
                 QPoint(up(device.right() + 1) - 1, up(device.bottom() + 1) - 1));
}

}  // namespace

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
    DirtyTiles drawn = surfaces_.picAxes.Dirty();
    drawn.Merge(surfaces_.picPlot.Dirty());
    surfaces_.picAxes.ClearDirty();
    surfaces_.picPlot.ClearDirty();
    QRegion shown;
    for (const QRect& area : drawn.Rects()) {
        ComposeDisplay(surfaces_, area);
        shown += LogicalArea(area, surfaces_.picDisplay.Scale());
    }
    sinceLastCompose_.start();
    ++compositions_;
    emit Composed(shown);
}

}  // namespace qv
