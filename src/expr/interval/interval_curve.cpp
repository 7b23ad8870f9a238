/*
 * Builds the interval form of a slot's curve. Each text is translated with the evaluator's
 * parameters, given its leading zero and compiled as a program in x. An IntervalMachine then runs
 * that program over ranges of q, beside a CompiledCurve of the same texts for single points.
 */
#include "expr/interval/interval_curve.h"

#include "expr/parameters.h"
#include "expr/script/engine.h"
#include "expr/script/expression_cache.h"
#include "expr/translator.h"

namespace qv {

using interval::Enclosure;
using interval::Interval;

IntervalCurve::IntervalCurve(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText)
    : evaluator_(&evaluator), mode_(mode) {
    const bool parametric = mode == PlotMode::Parametric;
    // The cases that leave a CompiledCurve empty leave f_ null here, so empty() is true and every
    // query answers its default.
    if (!IsKnownPlotMode(mode) || fText.empty() || (parametric && yText.empty())) return;
    f_ = Compile(WithLeadingZero(TranslateWithValues(fText, mode, evaluator.parameters())));
    if (parametric) y_ = Compile(WithLeadingZero(TranslateWithValues(yText, mode, evaluator.parameters())));
    // The machine is made only after a text compiles; F, Y and Slope need both the machine and a
    // program.
    machine_ = std::make_unique<interval::IntervalMachine>(evaluator.engine().Functions());
    points_ = CompiledCurve(evaluator, mode, fText, yText);
}

IntervalCurve IntervalCurve::OfExpression(Evaluator& evaluator, std::string_view expression) {
    IntervalCurve curve;
    curve.evaluator_ = &evaluator;
    if (expression.empty()) return curve;
    curve.f_ = curve.Compile(WithLeadingZero(expression));
    curve.machine_ = std::make_unique<interval::IntervalMachine>(evaluator.engine().Functions());
    curve.points_ = CompiledCurve::OfExpression(evaluator, expression);
    return curve;
}

std::shared_ptr<const script::CompiledExpression> IntervalCurve::Compile(const std::string& translated) {
    return evaluator_->engine().CompileWithX(translated);
}

Enclosure IntervalCurve::F(Interval q) {
    // Without a program, the default Enclosure says nothing is known: the whole line, domain
    // Partly, not continuous. Y has no program outside parametric mode.
    if (!f_ || !machine_) return {};
    return machine_->Run(*f_, q);
}

Enclosure IntervalCurve::Y(Interval q) {
    if (!y_ || !machine_) return {};
    return machine_->Run(*y_, q);
}

// Returns 0, slope not known, when there is no program.
int IntervalCurve::Slope(Interval q) {
    if (!f_ || !machine_) return 0;
    return machine_->Slope(*f_, q);
}

}  // namespace qv
