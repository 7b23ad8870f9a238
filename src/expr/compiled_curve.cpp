/*
 * Compiles a slot's texts into script programs once and evaluates them at single parameters or
 * whole arrays. The constructor translates each text against a snapshot of the evaluator's
 * parameter names. Compile builds a plain program in x, or, when a text names parameters, a
 * compiled original plus a copy that Bind writes the current values into. Evaluate and
 * EvaluateMany recompile when the engine's code version has changed, round q to 15 digits and run
 * the program. At turns the one or two results into a point through PointOf.
 */
#include "expr/compiled_curve.h"

#include <algorithm>
#include <cmath>

#include "expr/number_text.h"
#include "expr/script/errors.h"
#include "expr/script/parameter_binding.h"
#include "expr/translator.h"

namespace qv {

namespace {

// A failed point lies at (0, 0) and keeps only the class of its error number.
SlotPoint Failed(int error) { return {0.0, 0.0, ErrorClassOf(error)}; }

// Where a point of each mode lies once its texts have values.
SlotPoint PointOf(PlotMode mode, double q, const EvalResult& f, const EvalResult& y) {
    // Rectangular gives (q, F). Polar reads F as a radius at angle q, so F = 2 at q = pi/2 lands
    // near (0, 2). A failing F gives its class at the origin.
    switch (mode) {
        case PlotMode::Rectangular:
            if (!f.ok()) return Failed(f.error);
            return {q, f.value, ErrorClass::None};
        case PlotMode::Polar:
            if (!f.ok()) return Failed(f.error);
            // A negative radius lands on the opposite side of the origin.
            return {f.value * std::cos(q), f.value * std::sin(q), ErrorClass::None};
        case PlotMode::Parametric:
            // std::max picks the worse class because None, Domain and Syntax are numbered 0, 1 and
            // 2: an X of class Domain with a good Y gives Domain.
            if (f.ok() && y.ok()) return {f.value, y.value, ErrorClass::None};
            // A wrong text in either coordinate first, then no value in either: looking at Y
            // alone would call a point without an X value a syntax error, and hide a wrong X
            // text behind a Y domain error.
            return {0.0, 0.0, std::max(ErrorClassOf(f.error), ErrorClassOf(y.error))};
        // Relation mode, and any value not listed, falls through to a default-constructed point.
        case PlotMode::Relation:
            break;  // never compiled as a curve
    }
    return {};
}

}  // namespace

// An unknown mode, an empty F, or a parametric slot without Y leaves the curve empty with no
// program. Names and values are taken before Translate, which needs the names to translate and the
// values to bind.
CompiledCurve::CompiledCurve(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText)
    : evaluator_(&evaluator), mode_(mode) {
    const bool parametric = mode == PlotMode::Parametric;
    const bool known = mode == PlotMode::Rectangular || mode == PlotMode::Polar || parametric;
    empty_ = !known || fText.empty() || (parametric && yText.empty());
    if (empty_) return;
    names_ = ParameterNames(evaluator.parameters());
    values_ = ParameterValues(evaluator.parameters());
    Translate(f_, fText);
    if (parametric) Translate(y_, yText);
}

// The leading "0" is added after translation, so a translation that starts with "-" reads as a
// subtraction, as EvaluateAt reads it. Compile comes last because it branches on marked.
void CompiledCurve::Translate(Text& text, std::string_view source) {
    text.source = std::string(source);
    text.translated = WithLeadingZero(TranslateFunctionText(text.source, mode_, names_));
    // A text that holds such bytes itself was translated without parameters.
    text.marked = !HoldsParameterMarks(text.source) && HoldsParameterMarks(text.translated);
    Compile(text);
}

// values_ is refreshed first because both paths bind from it. Changed names retranslate and
// recompile each text, and Compile binds the new values. Otherwise only the bound copies are
// rewritten; outside parametric mode y_ has no bound copy, so Bind returns at once.
void CompiledCurve::BindCurrentValues() {
    if (empty_ || !evaluator_) return;
    const std::vector<Parameter>& parameters = evaluator_->parameters();
    values_ = ParameterValues(parameters);
    if (ParameterNames(parameters) != names_) {
        names_ = ParameterNames(parameters);
        Translate(f_, std::string(f_.source));
        if (mode_ == PlotMode::Parametric) Translate(y_, std::string(y_.source));
        return;
    }
    Bind(f_);
    Bind(y_);
}

// With no translation and no parameter names, marked stays false and the text compiles as a plain
// program in x. Its source stays empty.
CompiledCurve CompiledCurve::OfExpression(Evaluator& evaluator, std::string_view expression) {
    CompiledCurve curve;
    curve.evaluator_ = &evaluator;
    curve.empty_ = expression.empty();
    if (curve.empty_) return curve;
    curve.f_.translated = WithLeadingZero(expression);
    curve.Compile(curve.f_);
    return curve;
}

// The recorded code version lets Evaluate notice code added to the engine since this compile. A
// failed parameter compile leaves form null, which Evaluate reports as an out-of-memory error.
void CompiledCurve::Compile(Text& text) {
    script::Engine& engine = evaluator_->engine();
    text.codeVersion = engine.CodeVersion();
    text.unbound = nullptr;
    text.bound = nullptr;
    if (!text.marked) {
        text.form = engine.CompileWithX(text.translated);
        return;
    }
    text.unbound = engine.CompileWithParameters(text.translated);
    if (!text.unbound) {
        text.form = nullptr;
        return;
    }
    // Values go into the curve's own copy; the compiled original stays unchanged for every later
    // Bind.
    text.bound = script::CopyForBinding(*text.unbound);
    text.form = text.bound;
    Bind(text);
}

void CompiledCurve::Bind(Text& text) {
    if (!text.bound) return;
    script::BindParameters(*text.bound, *text.unbound, values_, WriteParameterValues(text.translated, values_));
}

// An empty translation, such as the Y text outside parametric mode, gives value 0 without error.
EvalResult CompiledCurve::Evaluate(Text& text, double q) {
    if (text.translated.empty()) return {};
    script::Engine& engine = evaluator_->engine();
    if (text.codeVersion != engine.CodeVersion()) [[unlikely]]
        Compile(text);
    if (!text.form) [[unlikely]]
        return {0.0, static_cast<std::int16_t>(script::kOutOfMemory)};
    // Rounding q here keeps this path bit for bit equal to EvaluateAt and to EvaluateMany.
    return engine.EvaluateCompiled(*text.form, RoundTo15Digits(q));
}

void CompiledCurve::EvaluateMany(Text& text, std::span<const double> q, std::span<EvalResult> out) {
    const std::size_t n = std::min(q.size(), out.size());
    if (text.translated.empty()) {
        std::fill_n(out.begin(), n, EvalResult{});
        return;
    }
    script::Engine& engine = evaluator_->engine();
    if (text.codeVersion != engine.CodeVersion()) Compile(text);
    if (!text.form) {
        std::fill_n(out.begin(), n, EvalResult{0.0, static_cast<std::int16_t>(script::kOutOfMemory)});
        return;
    }
    // rounded_ is reused from call to call. Only the first n entries of out are written, and the
    // rest keep what they held.
    rounded_.resize(n);
    std::transform(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(n), rounded_.begin(), RoundTo15Digits);
    engine.EvaluateCompiledBulk(*text.form, rounded_.data(), out.data(), n);
}

SlotPoint CompiledCurve::At(double q) {
    if (empty_) return {};
    const EvalResult f = F(q);
    // Y is evaluated only in parametric mode; other modes hand PointOf a good zero result.
    const EvalResult y = mode_ == PlotMode::Parametric ? Y(q) : EvalResult{};
    return PointOf(mode_, q, f, y);
}

void CompiledCurve::At(std::span<const double> q, std::span<SlotPoint> out) {
    const std::size_t n = std::min(q.size(), out.size());
    if (empty_) {
        std::fill_n(out.begin(), n, SlotPoint{});
        return;
    }
    // The Y results reuse second_. Both arrays come from the same rounded q as the single-point
    // At, so out[i] matches At(q[i]).
    std::vector<EvalResult> f(n);
    F(q.first(n), f);
    if (mode_ == PlotMode::Parametric) {
        second_.resize(n);
        Y(q.first(n), second_);
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] = PointOf(mode_, q[i], f[i], mode_ == PlotMode::Parametric ? second_[i] : EvalResult{});
}

}  // namespace qv
