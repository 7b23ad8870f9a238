#include "expr/sampling.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qv {

namespace {

SlotPoint Failed(int error) { return {0.0, 0.0, ErrorClassOf(error)}; }

SlotPoint SampleRectangular(Evaluator& evaluator, const std::string& f, double q) {
    const EvalResult r = evaluator.EvaluateAt(q, f, "x");
    if (!r.ok()) return Failed(r.error);
    return {q, r.value, ErrorClass::None};
}

SlotPoint SamplePolar(Evaluator& evaluator, const std::string& f, double q) {
    const EvalResult r = evaluator.EvaluateAt(q, f, "x");
    if (!r.ok()) return Failed(r.error);
    // A negative radius lands on the opposite side of the origin.
    return {r.value * std::cos(q), r.value * std::sin(q), ErrorClass::None};
}

SlotPoint SampleParametric(Evaluator& evaluator, const std::string& fx, const std::string& fy, double q) {
    const EvalResult x = evaluator.EvaluateAt(q, fx, "x");
    const EvalResult y = evaluator.EvaluateAt(q, fy, "x");
    if (x.ok() && y.ok()) return {x.value, y.value, ErrorClass::None};
    // Classified as the plotter classifies the point: a wrong text in either coordinate first,
    // then no value in either. Looking at Y alone would call a point without an X value a
    // syntax error, and hide a wrong X text behind a Y domain error.
    const ErrorClass worst = std::max(ErrorClassOf(x.error), ErrorClassOf(y.error));
    return {0.0, 0.0, worst};
}

}  // namespace

SlotPoint SampleSlot(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q) {
    if (fText.empty()) return {};
    const std::string f = TranslateFunctionText(fText, mode);
    switch (mode) {
        case PlotMode::Rectangular: return SampleRectangular(evaluator, f, q);
        case PlotMode::Polar: return SamplePolar(evaluator, f, q);
        case PlotMode::Parametric:
            if (yText.empty()) return {};
            return SampleParametric(evaluator, f, TranslateFunctionText(yText, PlotMode::Parametric), q);
        default: return {};
    }
}

}  // namespace qv
