#include "view/plotter.h"

#include <cmath>
#include <optional>
#include <string>

#include "expr/sampling.h"
#include "expr/translator.h"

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

// Everything one slot's loop needs, with the step rule shared by the three modes.
class SlotRun {
public:
    SlotRun(const PlotSlotRequest& request, const PlotTarget& target, long long maxSamples)
        : request_(request),
          target_(target),
          maxSamples_(maxSamples),
          extended_(target.window),
          pen_(target.plot, request.settings.connected) {
        target_.plot.foreColor = request.settings.color;
        target_.plot.drawWidth = request.settings.width;
    }

    PlotSlotResult Rectangular(const std::string& fx);
    PlotSlotResult Polar(const std::string& fx);
    PlotSlotResult Parametric(const std::string& fx, const std::string& fy);

private:
    // The start of every step: stop when the run was cancelled or the window closes, else yield.
    bool BeginStep() {
        if (!target_.plottingActive || target_.pump.closing()) return false;
        target_.pump.yieldBusy();
        return true;
    }

    EvalResult Evaluate(const std::string& expression, double at) {
        return target_.evaluator.EvaluateAt(at, expression, "x");
    }

    // Runs `step` (q) for each parameter of a polar or parametric slot; a result of a step ends
    // the slot.
    template <class Step>
    PlotSlotResult Sweep(double first, double last, Step step);

    std::optional<PlotSlotResult> PolarPoint(const std::string& fx, double theta);
    std::optional<PlotSlotResult> ParametricPoint(const std::string& fx, const std::string& fy, double t);

    double PixelX(double x) const { return WorldToPixelX(target_.window, target_.plot.Width(), x); }
    double PixelY(double y) const { return WorldToPixelY(target_.window, target_.plot.Height(), y); }

    const PlotSlotRequest& request_;
    const PlotTarget& target_;
    long long maxSamples_;
    ExtendedWindow extended_;
    Pen pen_;
};

PlotSlotResult Finished(Outcome outcome) { return {outcome, 0, false}; }

PlotSlotResult SyntaxErrorIn(std::int16_t error, bool inYText) { return {Outcome::SyntaxError, error, inYText}; }

// A syntax error is reported whatever value it left behind: judging the failed point's value
// against the window first would hide a wrong text whenever the window is far from 0.
PlotSlotResult SlotRun::Rectangular(const std::string& fx) {
    const ViewWindow& w = target_.window;
    const SlotSettings& s = request_.settings;
    const int width = target_.plot.Width();
    for (int c = 0; c <= width; ++c) {
        if (!BeginStep()) return Finished(Outcome::Stopped);
        const double x = w.xmin + c * (w.xmax - w.xmin) / width;
        if (s.restricted != 0 && (x < s.min || x > s.max)) continue;
        const EvalResult y = Evaluate(fx, x);
        if (IsSyntaxError(y.error)) return SyntaxErrorIn(y.error, false);
        if (!y.ok() || !extended_.containsY(y.value)) {
            pen_.Gap();
            continue;
        }
        pen_.Point(c, PixelY(y.value));
    }
    return Finished(Outcome::Completed);
}

// The parameter advances by repeated addition, as the domain was given. A step that cannot move
// it (zero, negative, or too small for its magnitude) would never reach the end: the sweep stops.
template <class Step>
PlotSlotResult SlotRun::Sweep(double first, double last, Step step) {
    const double increment = request_.settings.step;
    long long steps = 0;
    for (double q = first; q <= last;) {
        if (steps++ == maxSamples_) return Finished(Outcome::Cut);
        if (!BeginStep()) return Finished(Outcome::Stopped);
        if (auto ended = step(q)) return *ended;
        const double next = q + increment;
        if (!(next > q)) break;
        q = next;
    }
    return Finished(Outcome::Completed);
}

PlotSlotResult SlotRun::Polar(const std::string& fx) {
    const SlotSettings& s = request_.settings;
    return Sweep(s.min, s.max, [&](double theta) { return PolarPoint(fx, theta); });
}

std::optional<PlotSlotResult> SlotRun::PolarPoint(const std::string& fx, double theta) {
    const EvalResult r = Evaluate(fx, theta);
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
PlotSlotResult SlotRun::Parametric(const std::string& fx, const std::string& fy) {
    const SlotSettings& s = request_.settings;
    return Sweep(s.min, s.max + s.step, [&](double t) { return ParametricPoint(fx, fy, t); });
}

std::optional<PlotSlotResult> SlotRun::ParametricPoint(const std::string& fx, const std::string& fy, double t) {
    const EvalResult x = Evaluate(fx, t);
    const EvalResult y = Evaluate(fy, t);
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

PlotSlotResult PlotSlot(const PlotSlotRequest& request, const PlotTarget& target, long long maxSamples) {
    if (request.fText.empty()) return Finished(Outcome::Empty);
    const PlotMode mode = request.settings.mode;
    const std::string fx = TranslateFunctionText(request.fText, mode);
    std::string fy;
    if (mode == PlotMode::Parametric) {
        if (request.yText.empty()) return Finished(Outcome::Empty);
        fy = TranslateFunctionText(request.yText, PlotMode::Parametric);
    }
    SlotRun run(request, target, maxSamples);
    switch (mode) {
        case PlotMode::Rectangular: return run.Rectangular(fx);
        case PlotMode::Polar: return run.Polar(fx);
        case PlotMode::Parametric: return run.Parametric(fx, fy);
        default: return Finished(Outcome::Empty);
    }
}

}  // namespace qv
