#pragma once

// Keeps picDisplay up to date with picAxes and picPlot. A change to either schedules one
// composition at most one frame after the previous one; many changes within a frame cost one
// composition, and with nothing changed no timer runs, so an idle window uses no CPU. Only the
// tiles drawn on since the last composition are composed and announced for repainting.

#include <QElapsedTimer>
#include <QObject>
#include <QRegion>
#include <QTimer>

#include "view/surface_stack.h"

namespace qv {

class Compositor : public QObject {
    Q_OBJECT

public:
    static constexpr int kFrameMs = 16;

    explicit Compositor(SurfaceStack& surfaces, QObject* parent = nullptr);
    ~Compositor() override;

    // Composes at once what changed (for callers that have just redrawn the axes and want them
    // on screen now), and cancels a pending composition.
    void ComposeNow();

    bool IsScheduled() const { return timer_.isActive(); }
    long long CompositionCount() const { return compositions_; }

signals:
    // picDisplay holds a new picture within `area` (logical pixels of the graph).
    void Composed(const QRegion& area);

private:
    void OnSurfaceChanged();
    void OnFrame();
    void Compose();

    SurfaceStack& surfaces_;
    QTimer timer_;
    QElapsedTimer sinceLastCompose_;
    long long compositions_ = 0;
};

}  // namespace qv
