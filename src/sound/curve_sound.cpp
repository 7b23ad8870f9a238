#include "sound/curve_sound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace qv {

namespace {

constexpr double kPointsPerSecond = 1000;  // curve points evaluated per second of sound
constexpr double kCurveLevel = 0.35;       // full scale is 1
constexpr double kOffGraphLevel = 0.12;    // the curve above or below the window: quieter
constexpr double kMarkLevel = 0.3;
constexpr double kFadeSeconds = 0.004;  // the curve's tone starts and stops without a click
// More lines than this across the window would tick faster than they can be told apart.
constexpr double kMostLinesHeard = 100;
// A step of one point that rises or falls more than the window is high is a jump (a pole, a
// branch cut), not a crossing or a turn.
constexpr double kJumpInWindowHeights = 1;
// Changes of height below this share of the window's height are flat: rounding noise must not
// make turning points.
constexpr double kFlatShare = 1e-9;

bool Defined(const SlotPoint& p) { return p.errorClass == ErrorClass::None; }

double Lerp(double a, double b, double f) { return a + (b - a) * f; }

// Stereo gains of a place between 0 (left) and 1 (right): equal power, so a sound keeps its
// loudness as it moves.
struct Gains {
    double left, right;
};
Gains GainsAt(double place) {
    const double angle = place * std::numbers::pi / 2;
    return {std::cos(angle), std::sin(angle)};
}

struct Mix {
    std::vector<double> left, right;
};

// The curve's points at evenly spaced parameters, the first at `from`, the last at `to`.
std::vector<SlotPoint> SamplePoints(CompiledCurve& curve, const CurveSoundScene& scene, std::size_t count) {
    std::vector<double> q(count);
    for (std::size_t i = 0; i < count; ++i) {
        q[i] = Lerp(scene.from, scene.to, static_cast<double>(i) / static_cast<double>(count - 1));
    }
    q.back() = scene.to;
    std::vector<SlotPoint> points(count);
    curve.At(q, points);
    return points;
}

class MarkFinder {
public:
    MarkFinder(const CurveSoundScene& scene, double secondsPerStep) : scene_(scene), step_(secondsPerStep) {
        const ViewWindow& w = scene.window;
        jump_ = kJumpInWindowHeights * (w.ymax - w.ymin);
        flat_ = kFlatShare * (w.ymax - w.ymin);
        xLines_ = scene.xMajor > 0 && (w.xmax - w.xmin) / scene.xMajor <= kMostLinesHeard;
        yLines_ = scene.yMajor > 0 && (w.ymax - w.ymin) / scene.yMajor <= kMostLinesHeard;
    }

    std::vector<HeardMark> Find(const std::vector<SlotPoint>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) Visit(points, i);
        std::stable_sort(marks_.begin(), marks_.end(),
                         [](const HeardMark& a, const HeardMark& b) { return a.seconds < b.seconds; });
        return std::move(marks_);
    }

private:
    void Visit(const std::vector<SlotPoint>& points, std::size_t i) {
        const double t = static_cast<double>(i) * step_;
        const SlotPoint& b = points[i];
        const bool after = i > 0 && Defined(points[i - 1]);
        if (!Defined(b)) {
            // Where the curve has no value it has no x either: the sweep's progress places it.
            const double share = static_cast<double>(i) / static_cast<double>(points.size() - 1);
            if (i == 0 || after) Add(SoundMark::Undefined, t, Lerp(scene_.window.xmin, scene_.window.xmax, share));
            slope_ = 0;
            return;
        }
        if (!after) {
            slope_ = 0;
            return;
        }
        const SlotPoint& a = points[i - 1];
        if (std::abs(b.y - a.y) > jump_) {
            slope_ = 0;
            return;
        }
        FindZero(a, b, t - step_);
        FindTurn(a, b, t - step_);
        if (xLines_) FindLine(a.x, b.x, scene_.xMajor, a, b, t - step_, false);
        if (yLines_) FindLine(a.y, b.y, scene_.yMajor, a, b, t - step_, true);
    }

    void FindZero(const SlotPoint& a, const SlotPoint& b, double ta) {
        if ((a.y < 0 && b.y > 0) || (a.y > 0 && b.y < 0)) {
            const double f = a.y / (a.y - b.y);
            Add(SoundMark::Zero, ta + f * step_, Lerp(a.x, b.x, f));
        } else if (b.y == 0 && a.y != 0) {
            Add(SoundMark::Zero, ta + step_, b.x);
        }
    }

    void FindTurn(const SlotPoint& a, const SlotPoint& b, double ta) {
        const double dy = b.y - a.y;
        const int slope = dy > flat_ ? 1 : dy < -flat_ ? -1 : 0;
        if (slope == 0) return;
        if (slope_ != 0 && slope != slope_) Add(SoundMark::Extremum, ta, a.x);
        slope_ = slope;
    }

    // A tick where the coordinate passes a multiple of `unit` inside the window; the x axis
    // (y = 0) is a zero, which has its own tone.
    void FindLine(double from, double to, double unit, const SlotPoint& a, const SlotPoint& b, double ta,
                  bool horizontal) {
        const double ka = std::floor(from / unit), kb = std::floor(to / unit);
        if (ka == kb) return;
        const double line = std::max(ka, kb) * unit;
        const ViewWindow& w = scene_.window;
        if (horizontal ? (line == 0 || line <= w.ymin || line >= w.ymax) : (line <= w.xmin || line >= w.xmax)) return;
        const double f = std::clamp((line - from) / (to - from), 0.0, 1.0);
        Add(SoundMark::GridLine, ta + f * step_, Lerp(a.x, b.x, f));
    }

    // A mark that would start while the same mark still sounds is not heard twice.
    void Add(SoundMark mark, double seconds, double x) {
        double& last = lastStart_[static_cast<std::size_t>(mark)];
        if (seconds < last + ToneOf(mark).seconds) return;
        last = seconds;
        marks_.push_back({mark, seconds, x});
    }

    const CurveSoundScene& scene_;
    double step_;
    double jump_ = 0, flat_ = 0;
    bool xLines_ = false, yLines_ = false;
    int slope_ = 0;  // the sign of the last step that was not flat
    double lastStart_[4] = {-1e300, -1e300, -1e300, -1e300};
    std::vector<HeardMark> marks_;
};

// The curve's own tone: a sine gliding between the points' pitches, silent (after a short fade)
// where the curve has no value or jumps.
void MixCurve(Mix& mix, const std::vector<SlotPoint>& points, const ViewWindow& w, int rate, double seconds) {
    const std::size_t frames = mix.left.size();
    const double pointsPerFrame = static_cast<double>(points.size() - 1) / (seconds * rate);
    const double fade = 1.0 / (kFadeSeconds * rate);
    const double jump = kJumpInWindowHeights * (w.ymax - w.ymin);
    double phase = 0, level = 0, hertz = kLowestPitch, x = w.xmin;
    for (std::size_t n = 0; n < frames; ++n) {
        const double u = static_cast<double>(n) * pointsPerFrame;
        const std::size_t i = std::min(static_cast<std::size_t>(u), points.size() - 2);
        const double f = u - static_cast<double>(i);
        const SlotPoint &a = points[i], &b = points[i + 1];
        double target = 0;
        if (Defined(a)) {
            const bool glide = Defined(b) && std::abs(b.y - a.y) <= jump;
            hertz = glide ? std::exp(Lerp(std::log(PitchAt(w, a.y)), std::log(PitchAt(w, b.y)), f)) : PitchAt(w, a.y);
            x = glide ? Lerp(a.x, b.x, f) : a.x;
            target = a.y >= w.ymin && a.y <= w.ymax ? kCurveLevel : kOffGraphLevel;
        }
        level += std::clamp(target - level, -fade, fade);
        phase += 2 * std::numbers::pi * hertz / rate;
        if (phase > 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
        if (level == 0) continue;
        const double s = level * std::sin(phase);
        const Gains g = GainsAt(PlaceAt(w, x));
        mix.left[n] += s * g.left;
        mix.right[n] += s * g.right;
    }
}

// A tone of `hertz` for `seconds` from frame `start`, under a raised-cosine swell and fade.
void MixTone(Mix& mix, std::size_t start, double hertz, double seconds, double level, double place, int rate) {
    const auto length = static_cast<std::size_t>(std::lround(seconds * rate));
    const Gains g = GainsAt(place);
    for (std::size_t k = 0; k < length && start + k < mix.left.size(); ++k) {
        const double share = static_cast<double>(k) / static_cast<double>(length);
        const double envelope = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * share);
        const double s = level * envelope * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(k) / rate);
        mix.left[start + k] += s * g.left;
        mix.right[start + k] += s * g.right;
    }
}

std::int16_t ToSample(double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

StereoSound ToStereoSound(const Mix& mix, int rate) {
    StereoSound sound;
    sound.sampleRate = rate;
    sound.samples.resize(mix.left.size() * 2);
    for (std::size_t n = 0; n < mix.left.size(); ++n) {
        sound.samples[2 * n] = ToSample(mix.left[n]);
        sound.samples[2 * n + 1] = ToSample(mix.right[n]);
    }
    return sound;
}

Mix SilentMix(double seconds, int rate) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    return {std::vector<double>(frames), std::vector<double>(frames)};
}

}  // namespace

MarkTone ToneOf(SoundMark mark) {
    switch (mark) {
        case SoundMark::GridLine:
            return {4186, 0.006};
        case SoundMark::Zero:
            return {2637, 0.07};
        case SoundMark::Extremum:
            return {3520, 0.07};
        case SoundMark::Undefined:
            break;
    }
    return {110, 0.12};
}

std::optional<ParameterSweep> SweepOf(const SlotSettings& settings, const ViewWindow& window) {
    ParameterSweep sweep{settings.min, settings.max};
    if (settings.mode == PlotMode::Rectangular) {
        sweep = {window.xmin, window.xmax};
        if (settings.restricted == 1)
            sweep = {std::max(window.xmin, settings.min), std::min(window.xmax, settings.max)};
    }
    if (!(sweep.to > sweep.from) || !std::isfinite(sweep.to - sweep.from)) return std::nullopt;
    return sweep;
}

double PitchAt(const ViewWindow& window, double y) {
    const double share = std::clamp((y - window.ymin) / (window.ymax - window.ymin), 0.0, 1.0);
    return kLowestPitch * std::pow(kHighestPitch / kLowestPitch, share);
}

double PlaceAt(const ViewWindow& window, double x) {
    return std::clamp((x - window.xmin) / (window.xmax - window.xmin), 0.0, 1.0);
}

CurveSound RenderCurveSound(CompiledCurve& curve, const CurveSoundScene& scene, double seconds, int sampleRate) {
    seconds = std::clamp(seconds, kMinListenSeconds, kMaxListenSeconds);
    const auto count = static_cast<std::size_t>(std::lround(seconds * kPointsPerSecond)) + 1;
    const std::vector<SlotPoint> points = SamplePoints(curve, scene, count);
    CurveSound result;
    result.marks = MarkFinder(scene, seconds / static_cast<double>(count - 1)).Find(points);
    Mix mix = SilentMix(seconds, sampleRate);
    MixCurve(mix, points, scene.window, sampleRate, seconds);
    for (const HeardMark& m : result.marks) {
        const MarkTone tone = ToneOf(m.mark);
        const auto start = static_cast<std::size_t>(std::lround(m.seconds * sampleRate));
        MixTone(mix, start, tone.hertz, tone.seconds, kMarkLevel, PlaceAt(scene.window, m.x), sampleRate);
    }
    result.sound = ToStereoSound(mix, sampleRate);
    return result;
}

StereoSound RenderPointTone(const SlotPoint& point, const ViewWindow& window, double seconds, int sampleRate) {
    Mix mix = SilentMix(seconds, sampleRate);
    if (Defined(point)) {
        MixTone(mix, 0, PitchAt(window, point.y), seconds, kCurveLevel, PlaceAt(window, point.x), sampleRate);
    } else {
        const MarkTone tone = ToneOf(SoundMark::Undefined);
        MixTone(mix, 0, tone.hertz, std::min(seconds, tone.seconds), kMarkLevel, 0.5, sampleRate);
    }
    return ToStereoSound(mix, sampleRate);
}

}  // namespace qv
