/*
 * Estimates a curve's dy/dx at parameter q by finite differences and writes the outcome as text.
 * SlopeOf picks the rule for the curve's mode. Each rule first tests the point itself with
 * NoValueAt, then samples its neighbours. It returns a valued, nonexistent or vertical Slope for
 * SlopeText to write.
 */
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

// Matches the seven decimals of kSlopePattern, so value is rounded the way the text shows it.
constexpr int kSlopeDecimals = 7;

Slope Valued(double slope) { return {Slope::Kind::Value, RoundToDecimals(slope, kSlopeDecimals), slope}; }
constexpr Slope kNone{Slope::Kind::DoesNotExist, 0.0, 0.0};
constexpr Slope kVertical{Slope::Kind::Infinite, 0.0, 0.0};

Slope RectangularSlope(CompiledCurve& curve, double q) {
    if (NoValueAt(curve.F(q))) return kNone;
    const EvalResult f1 = curve.F(q - kSlopeStep / 2);
    const EvalResult f2 = curve.F(q + kSlopeStep / 2);
    // A failure at either neighbour gives DNE.
    if (!f1.ok() || !f2.ok()) return kNone;
    // Central difference over one kSlopeStep: for F = x^2 at q = 1, (1.000005^2 - 0.999995^2) /
    // 1e-5 = 2.
    return Valued((f2.value - f1.value) / kSlopeStep);
}

Slope PolarSlope(CompiledCurve& curve, double q) {
    if (NoValueAt(curve.F(q))) return kNone;
    const double a1 = q - kSlopeStep / 2;
    const double a2 = q + kSlopeStep / 2;
    const EvalResult r1 = curve.F(a1);
    const EvalResult r2 = curve.F(a2);
    if (!r1.ok() || !r2.ok()) return kNone;
    // Each radius is placed at its own angle, so the quotient is the chord slope in the plane, not
    // dr/dθ.
    const double x1 = r1.value * std::cos(a1), y1 = r1.value * std::sin(a1);
    const double x2 = r2.value * std::cos(a2), y2 = r2.value * std::sin(a2);
    // Equal x at both samples is a vertical chord, reported as Infinite rather than divided by.
    if (x2 == x1) return kVertical;
    return Valued((y2 - y1) / (x2 - x1));
}

Slope ParametricSlope(CompiledCurve& curve, double q) {
    if (NoValueAt(curve.F(q)) || NoValueAt(curve.Y(q))) return kNone;
    // Parametric samples sit a full kSlopeStep either side, so the chord spans 2e-5 in t.
    const EvalResult x1 = curve.F(q - kSlopeStep);
    const EvalResult y1 = curve.Y(q - kSlopeStep);
    const EvalResult x2 = curve.F(q + kSlopeStep);
    const EvalResult y2 = curve.Y(q + kSlopeStep);
    if (!x1.ok() || !y1.ok() || !x2.ok() || !y2.ok()) return kNone;
    if (x2.value == x1.value) return kVertical;
    return Valued((y2.value - y1.value) / (x2.value - x1.value));
}

}  // namespace

Slope SlopeOf(CompiledCurve& curve, double q) {
    // An empty curve yields the default None, whose text is empty.
    if (curve.empty()) return {};
    switch (curve.mode()) {
        case PlotMode::Rectangular:
            return RectangularSlope(curve, q);
        case PlotMode::Polar:
            return PolarSlope(curve, q);
        case PlotMode::Parametric:
            return ParametricSlope(curve, q);
        default: return {};
    }
}

std::string SlopeText(const Slope& slope) {
    switch (slope.kind) {
        case Slope::Kind::Value:
            return FormatPattern(slope.quotient, kSlopePattern);
        case Slope::Kind::DoesNotExist:
            return std::string(kSlopeDoesNotExist);
        case Slope::Kind::Infinite:
            return std::string(kSlopeInfinite);
        case Slope::Kind::None:
            break;
    }
    return {};
}

std::string SlopeAt(CompiledCurve& curve, double q) { return SlopeText(SlopeOf(curve, q)); }

std::string SlopeAt(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q) {
    // Compiled for this call only and discarded when it returns.
    CompiledCurve curve(evaluator, mode, fText, yText);
    return SlopeAt(curve, q);
}

double SlopeTextValue(std::string_view slope) { return ReadLeadingNumber(slope); }

}  // namespace qv
