#pragma once

// A slot's texts compiled once and evaluated over ranges of the parameter: where the curve can
// be for every q in [q1, q2], with the domain and jump flags. It runs the very programs the
// compiled curve runs at single points, so whatever a point gives lies inside. The same texts'
// compiled curve answers at single points, many at once where that is cheaper.

#include <memory>
#include <string>
#include <string_view>

#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/interval/interval.h"
#include "expr/interval/interval_machine.h"
#include "expr/plot_mode.h"

namespace qv {

namespace script {
struct CompiledExpression;
}

class IntervalCurve {
public:
    IntervalCurve() = default;
    // The texts as a slot of that mode holds them (`yText` in parametric mode only).
    IntervalCurve(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText = {});
    // A script expression in x taken as it stands (its leading "-" read as "0-").
    static IntervalCurve OfExpression(Evaluator& evaluator, std::string_view expression);

    bool empty() const { return !f_; }
    PlotMode mode() const { return mode_; }
    interval::Enclosure F(interval::Interval q);
    interval::Enclosure Y(interval::Interval q);
    // Whether the first text rises (1) or falls (-1) all over q; 0 when not known.
    int Slope(interval::Interval q);
    // The values at single parameters, as the sampled plot evaluates them.
    CompiledCurve& points() { return points_; }

private:
    std::shared_ptr<const script::CompiledExpression> Compile(const std::string& translated);

    Evaluator* evaluator_ = nullptr;
    PlotMode mode_ = PlotMode::Rectangular;
    std::shared_ptr<const script::CompiledExpression> f_, y_;
    std::unique_ptr<interval::IntervalMachine> machine_;
    CompiledCurve points_;
};

}  // namespace qv
