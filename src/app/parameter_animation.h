#pragma once

// Play on a parameter: its value moves from where it is to Max, back to Min and on, one whole
// way there and back in the period, on the slider's steps. A timer asks for a value about once a
// frame while it plays and never otherwise, so nothing runs when nothing moves.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace qv {

struct AnimationRange {
    double min = -5;
    double max = 5;
    double step = 0.1;
    double periodSeconds = 4;
};

// The value `seconds` after a run started at `start`, moving up first: back and forth between
// min and max (a triangle), on the grid min + i * step, clamped to the range.
double AnimatedValue(const AnimationRange& range, double start, double seconds);

class ParameterAnimation : public QObject {
    Q_OBJECT
public:
    explicit ParameterAnimation(QObject* parent = nullptr);

    void Start(const AnimationRange& range, double from);
    void Stop();
    bool running() const { return timer_.isActive(); }

signals:
    void valueMoved(double value);

private:
    void Tick();

    QTimer timer_;
    QElapsedTimer clock_;
    AnimationRange range_;
    double from_ = 0;
};

}  // namespace qv
