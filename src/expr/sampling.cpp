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
    return {q, r.value, 0};
}

SlotPoint SamplePolar(Evaluator& evaluator, const std::string& f, double q) {
    const EvalResult r = evaluator.EvaluateAt(q, f, "x");
    if (!r.ok()) return Failed(r.error);
    // A negative radius lands on the opposite side of the origin.
    return {r.value * std::cos(q), r.value * std::sin(q), 0};
}

SlotPoint SampleParametric(Evaluator& evaluator, const std::string& fx, const std::string& fy, double q) {
    const EvalResult x = evaluator.EvaluateAt(q, fx, "x");
    const EvalResult y = evaluator.EvaluateAt(q, fy, "x");
    if (x.ok() && y.ok()) return {x.value, y.value, 0};
    // Classified as the plotter classifies the point: a wrong text in either coordinate first,
    // then no value in either. Looking at Y alone would call a point without an X value a
    // syntax error, and hide a wrong X text behind a Y domain error.
    const std::int16_t worst = std::max(ErrorClassOf(x.error), ErrorClassOf(y.error));
    return {0.0, 0.0, worst};
}

}  // namespace

std::int16_t ErrorClassOf(int error) {
    if (error == 0) return 0;
    return IsDomainError(error) ? 1 : 2;
}

SlotPoint SampleSlot(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q) {
    if (fText.empty()) return {};
    const std::string f = TranslateFunctionText(fText, mode);
    switch (mode) {
        case kRectangular: return SampleRectangular(evaluator, f, q);
        case kPolar: return SamplePolar(evaluator, f, q);
        case kParametric:
            if (yText.empty()) return {};
            return SampleParametric(evaluator, f, TranslateFunctionText(yText, kParametric), q);
        default: return {};
    }
}

}  // namespace qv
