#include "view/compositor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The union of many rectangles, joined in pairs, then pairs of pairs: adding them one by one to
// a region costs time in proportion to the square of their number when neighbours overlap (at a
// ratio of 1.5 a tile's logical rectangle shares a row or column with the next).
QRegion UnionOf(std::vector<QRegion> parts) {
    if (parts.empty()) return {};
    for (std::size_t step = 1; step < parts.size(); step *= 2) {
        for (std::size_t i = 0; i + step < parts.size(); i += 2 * step) parts[i] += parts[i + step];
    }
    return parts.front();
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
    std::vector<QRegion> shown;
    for (const QRect& area : drawn.Rects()) {
        ComposeDisplay(surfaces_, area);
        shown.emplace_back(LogicalArea(area, surfaces_.picDisplay.Scale()));
    }
    sinceLastCompose_.start();
    ++compositions_;
    emit Composed(UnionOf(std::move(shown)));
}

}  // namespace qv
