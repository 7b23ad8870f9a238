#include "view/plotter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "view/relation_plot.h"
#include "view/reliable_plot.h"

namespace qv {

namespace {

using Outcome = PlotSlotResult::Outcome;

bool IsSyntaxError(std::int16_t error) { return ErrorClassOf(error) == ErrorClass::Syntax; }

// The view window grown by its own width and height on every side, bounds included. Points
// beyond it are not drawn and break the line, so a curve that shoots off to infinity is never
// joined to where it comes back. NaN lies outside.
class ExtendedWindow {
public:
    explicit ExtendedWindow(const ViewWindow& w)
        : xlo_(w.xmin - (w.xmax - w.xmin)), xhi_(w.xmax + (w.xmax - w.xmin)),
          ylo_(w.ymin - (w.ymax - w.ymin)), yhi_(w.ymax + (w.ymax - w.ymin)) {}

    bool containsX(double x) const { return x >= xlo_ && x <= xhi_; }
    bool containsY(double y) const { return y >= ylo_ && y <= yhi_; }

private:
    double xlo_, xhi_, ylo_, yhi_;
};

// The pen of one slot: connected slots join successive points with lines, dot slots set each
// point on its own. A gap lifts the pen, and the next point only moves it.
class Pen {
public:
    Pen(Surface& plot, bool connected) : plot_(plot), connected_(connected) {}

    void Gap() { down_ = false; }

    void Point(double px, double py) {
        if (!connected_) {
            plot_.PSet(px, py);
        } else if (down_) {
            plot_.LineTo(px, py);
        } else {
            plot_.currentX = px;
            plot_.currentY = py;
            down_ = true;
        }
    }

private:
    Surface& plot_;
    bool connected_;
    bool down_ = false;
};

// Parameters are evaluated a block at a time, ahead of the steps that draw them; a step still
// begins (and may stop the slot) before each point is drawn.
constexpr std::size_t kBlock = 256;

// Everything one slot's loop needs, with the step rule shared by the three modes.
class SlotRun {
public:
    SlotRun(CompiledCurve& curve, const SlotSettings& settings, const PlotTarget& target, long long maxSamples)
        : curve_(curve),
          settings_(settings),
          target_(target),
          maxSamples_(maxSamples),
          extended_(target.window),
          pen_(target.plot, settings.connected) {
        target_.plot.foreColor = settings.color;
        target_.plot.drawWidth = settings.width;
        f_.resize(kBlock);
        if (curve.mode() == PlotMode::Parametric) y_.resize(kBlock);
    }

    PlotSlotResult Rectangular();
    PlotSlotResult Polar();
    PlotSlotResult Parametric();

private:
    // The start of every step: stop when the run was cancelled or the window closes, else yield.
    bool BeginStep() {
        if (!target_.plottingActive || target_.pump.closing()) return false;
        target_.pump.yieldBusy();
        return true;
    }

    // The texts' values at the block's parameters, into f_ (and y_).
    void EvaluateBlock(std::span<const double> qs) {
        curve_.F(qs, std::span(f_).first(qs.size()));
        if (!y_.empty()) curve_.Y(qs, std::span(y_).first(qs.size()));
    }

    // Runs `step` (q, index in the block) for each parameter of a polar or parametric slot; a
    // result of a step ends the slot.
    template <class Step>
    PlotSlotResult Sweep(double first, double last, Step step);

    std::optional<PlotSlotResult> PolarPoint(double theta, const EvalResult& r);
    std::optional<PlotSlotResult> ParametricPoint(const EvalResult& x, const EvalResult& y);

    double PixelX(double x) const { return WorldToPixelX(target_.window, target_.plot.Width(), x); }
    double PixelY(double y) const { return WorldToPixelY(target_.window, target_.plot.Height(), y); }

    CompiledCurve& curve_;
    const SlotSettings& settings_;
    const PlotTarget& target_;
    long long maxSamples_;
    ExtendedWindow extended_;
    Pen pen_;
    std::vector<EvalResult> f_, y_;
};

// A syntax error is reported whatever value it left behind: judging the failed point's value
// against the window first would hide a wrong text whenever the window is far from 0.
PlotSlotResult SlotRun::Rectangular() {
    const ViewWindow& w = target_.window;
    const SlotSettings& s = settings_;
    const int width = target_.plot.Width();
    std::vector<double> xs(kBlock);
    for (int blockStart = 0; blockStart <= width; blockStart += static_cast<int>(kBlock)) {
        const int count = std::min(static_cast<int>(kBlock), width - blockStart + 1);
        for (int i = 0; i < count; ++i) {
            const int c = blockStart + i;
            xs[static_cast<std::size_t>(i)] = w.xmin + c * (w.xmax - w.xmin) / width;
        }
        EvaluateBlock(std::span(xs).first(static_cast<std::size_t>(count)));
        for (int i = 0; i < count; ++i) {
            if (!BeginStep()) return Finished(Outcome::Stopped);
            const double x = xs[static_cast<std::size_t>(i)];
            if (s.restricted != 0 && (x < s.min || x > s.max)) continue;
            const EvalResult& y = f_[static_cast<std::size_t>(i)];
            if (IsSyntaxError(y.error)) return SyntaxErrorIn(y.error, false);
            if (!y.ok() || !extended_.containsY(y.value)) {
                pen_.Gap();
                continue;
            }
            pen_.Point(blockStart + i, PixelY(y.value));
        }
    }
    return Finished(Outcome::Completed);
}

// The parameter advances by repeated addition, as the domain was given. A step that cannot move
// it (zero, negative, or too small for its magnitude) would never reach the end: the sweep stops.
template <class Step>
PlotSlotResult SlotRun::Sweep(double first, double last, Step step) {
    const double increment = settings_.step;
    long long steps = 0;
    std::vector<double> qs;
    qs.reserve(kBlock);
    double q = first;
    bool more = q <= last;
    while (more) {
        qs.clear();
        while (more && qs.size() < kBlock) {
            qs.push_back(q);
            const double next = q + increment;
            more = next > q && next <= last;
            q = next;
        }
        EvaluateBlock(qs);
        for (std::size_t i = 0; i < qs.size(); ++i) {
            if (steps++ == maxSamples_) return Finished(Outcome::Cut);
            if (!BeginStep()) return Finished(Outcome::Stopped);
            if (auto ended = step(qs[i], i)) return *ended;
        }
    }
    return Finished(Outcome::Completed);
}

PlotSlotResult SlotRun::Polar() {
    const SlotSettings& s = settings_;
    return Sweep(s.min, s.max, [&](double theta, std::size_t i) { return PolarPoint(theta, f_[i]); });
}

std::optional<PlotSlotResult> SlotRun::PolarPoint(double theta, const EvalResult& r) {
    if (IsSyntaxError(r.error)) return SyntaxErrorIn(r.error, false);
    const double x = r.value * std::cos(theta), y = r.value * std::sin(theta);
    if (!r.ok() || !extended_.containsY(y) || !extended_.containsX(x)) {
        pen_.Gap();
    } else {
        pen_.Point(PixelX(x), PixelY(y));
    }
    return std::nullopt;
}

// The run goes one step beyond the maximum.
PlotSlotResult SlotRun::Parametric() {
    const SlotSettings& s = settings_;
    return Sweep(s.min, s.max + s.step, [&](double, std::size_t i) { return ParametricPoint(f_[i], y_[i]); });
}

std::optional<PlotSlotResult> SlotRun::ParametricPoint(const EvalResult& x, const EvalResult& y) {
    if (IsSyntaxError(x.error)) return SyntaxErrorIn(x.error, false);
    if (IsSyntaxError(y.error)) return SyntaxErrorIn(y.error, true);
    if (!x.ok() || !y.ok() || !extended_.containsY(y.value) || !extended_.containsX(x.value)) {
        pen_.Gap();
    } else {
        pen_.Point(PixelX(x.value), PixelY(y.value));
    }
    return std::nullopt;
}

}  // namespace

std::string CutSlotMessage(int slot, long long maxSamples) {
    return "F" + std::to_string(slot + 1) + " stopped after " + std::to_string(maxSamples) +
           " points; the rest of its domain is not drawn";
}

PlotSlotResult PlotSlot(CompiledCurve& curve, const SlotSettings& settings, const PlotTarget& target,
                        long long maxSamples) {
    if (curve.empty()) return Finished(Outcome::Empty);
    SlotRun run(curve, settings, target, maxSamples);
    switch (curve.mode()) {
        case PlotMode::Rectangular:
            return run.Rectangular();
        case PlotMode::Polar:
            return run.Polar();
        case PlotMode::Parametric:
            return run.Parametric();
        default: return Finished(Outcome::Empty);
    }
}

PlotSlotResult PlotSlot(const FunctionSlot& slot, const PlotTarget& target, long long maxSamples) {
    if (slot.settings.mode == PlotMode::Relation) {
        CompiledRelation relation(slot.fText, target.evaluator.parameters());
        return PlotRelationSlot(relation, slot.settings, target);
    }
    if (target.reliable && IsKnownPlotMode(slot.settings.mode)) {
        IntervalCurve curve(target.evaluator, slot.settings.mode, slot.fText, slot.yText);
        return PlotReliableSlot(curve, slot.settings, target, maxSamples);
    }
    CompiledCurve curve(target.evaluator, slot.settings.mode, slot.fText, slot.yText);
    return PlotSlot(curve, slot.settings, target, maxSamples);
}

}  // namespace qv
