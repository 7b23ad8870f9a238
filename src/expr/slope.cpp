#include "expr/slope.h"

#include <cmath>

#include "expr/number_text.h"
#include "expr/script/errors.h"
#include "expr/slot_settings.h"

namespace qv {

namespace {

constexpr std::string_view kSlopePattern = "0.0000000";

// Invalid argument or division by zero at the point itself: the curve has no slope there. Any
// other failure there is left to the neighbours to decide.
bool NoValueAt(const EvalResult& r) {
    return r.error == script::kInvalidCall || r.error == script::kDivisionByZero;
}

std::string SlopeText(double slope) { return FormatPattern(slope, kSlopePattern); }

std::string RectangularSlope(Evaluator& ev, const std::string& f, double q) {
    if (NoValueAt(ev.EvaluateAt(q, f))) return std::string(kSlopeDoesNotExist);
    const EvalResult f1 = ev.EvaluateAt(q - kSlopeStep / 2, f);
    const EvalResult f2 = ev.EvaluateAt(q + kSlopeStep / 2, f);
    if (!f1.ok() || !f2.ok()) return std::string(kSlopeDoesNotExist);
    return SlopeText((f2.value - f1.value) / kSlopeStep);
}

std::string PolarSlope(Evaluator& ev, const std::string& f, double q) {
    if (NoValueAt(ev.EvaluateAt(q, f))) return std::string(kSlopeDoesNotExist);
    const double a1 = q - kSlopeStep / 2;
    const double a2 = q + kSlopeStep / 2;
    const EvalResult r1 = ev.EvaluateAt(a1, f);
    const EvalResult r2 = ev.EvaluateAt(a2, f);
    if (!r1.ok() || !r2.ok()) return std::string(kSlopeDoesNotExist);
    const double x1 = r1.value * std::cos(a1), y1 = r1.value * std::sin(a1);
    const double x2 = r2.value * std::cos(a2), y2 = r2.value * std::sin(a2);
    if (x2 == x1) return std::string(kSlopeInfinite);
    return SlopeText((y2 - y1) / (x2 - x1));
}

std::string ParametricSlope(Evaluator& ev, const std::string& fx, const std::string& fy, double q) {
    if (NoValueAt(ev.EvaluateAt(q, fx)) || NoValueAt(ev.EvaluateAt(q, fy))) return std::string(kSlopeDoesNotExist);
    const EvalResult x1 = ev.EvaluateAt(q - kSlopeStep, fx);
    const EvalResult y1 = ev.EvaluateAt(q - kSlopeStep, fy);
    const EvalResult x2 = ev.EvaluateAt(q + kSlopeStep, fx);
    const EvalResult y2 = ev.EvaluateAt(q + kSlopeStep, fy);
    if (!x1.ok() || !y1.ok() || !x2.ok() || !y2.ok()) return std::string(kSlopeDoesNotExist);
    if (x2.value == x1.value) return std::string(kSlopeInfinite);
    return SlopeText((y2.value - y1.value) / (x2.value - x1.value));
}

}  // namespace

std::string SlopeAt(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q) {
    if (fText.empty()) return {};
    const std::string f = TranslateFunctionText(fText, mode);
    switch (mode) {
        case PlotMode::Rectangular: return RectangularSlope(evaluator, f, q);
        case PlotMode::Polar: return PolarSlope(evaluator, f, q);
        case PlotMode::Parametric:
            if (yText.empty()) return {};
            return ParametricSlope(evaluator, f, TranslateFunctionText(yText, PlotMode::Parametric), q);
        default: return {};
    }
}

double SlopeTextValue(std::string_view slope) { return ReadLeadingNumber(slope); }

}  // namespace qv
