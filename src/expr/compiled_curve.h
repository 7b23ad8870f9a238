#pragma once

// One FunctionSlot's curve, translated and compiled once: the value the plotter, the tools,
// the export scene and the command line evaluate many times. It answers where the curve lies
// at a parameter q (x in rectangular mode, the angle a in radians in polar mode, t in
// parametric mode), one point at a time or a whole array at once; both give the same bits.
//
// Each text is evaluated as Evaluator::EvaluateAt evaluates its translation: q rounded to 15
// significant digits, a leading "-" read as "0-", and value 0 on any failure.
//
// The evaluator's named parameters are bound when the curve is made: a text that names one
// means the text with the parameter's value written in, and BindCurrentValues takes new values
// into the compiled program without translating or compiling again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/eval_result.h"
#include "expr/evaluator.h"
#include "expr/slot_settings.h"

namespace qv {

namespace script {
struct CompiledExpression;
}

class CompiledCurve {
public:
    // A curve without text: empty().
    CompiledCurve() = default;
    // `fText` is the slot's F text (or X(t)), `yText` its Y text, read in parametric mode only.
    // The evaluator must outlive the curve.
    CompiledCurve(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText = {});

    // A rectangular curve of a script expression taken as it stands, not translated (the
    // command line's raw texts, benchmarks); its leading "-" still reads as "0-".
    static CompiledCurve OfExpression(Evaluator& evaluator, std::string_view expression);

    PlotMode mode() const { return mode_; }
    // Whether a text names one of the parameters: a new value changes the curve. Copies of a
    // curve share the program the values are bound into.
    bool usesParameters() const { return f_.bound != nullptr || y_.bound != nullptr; }
    // The evaluator's parameter values now bound; when its names changed since the curve was
    // made, the texts are translated again for the new names.
    void BindCurrentValues();
    // Nothing to evaluate: the F text is empty, or the Y text of a parametric slot.
    bool empty() const { return empty_; }

    // The F (X) text's value at q, and the Y text's (parametric mode only); 0 without error for
    // an empty curve.
    EvalResult F(double q) { return Evaluate(f_, q); }
    EvalResult Y(double q) { return Evaluate(y_, q); }
    // The same at every q: out[i] = F(q[i]), bit for bit.
    void F(std::span<const double> q, std::span<EvalResult> out) { EvaluateMany(f_, q, out); }
    void Y(std::span<const double> q, std::span<EvalResult> out) { EvaluateMany(y_, q, out); }

    // Where the curve lies at q. An empty curve gives (0, 0) with class None. In parametric
    // mode a syntax error in either text gives class Syntax, else a domain error in either
    // gives Domain. The enabled flag and the domain are the caller's business.
    SlotPoint At(double q);
    // out[i] = At(q[i]).
    void At(std::span<const double> q, std::span<SlotPoint> out);

private:
    struct Text {
        std::string source;      // as typed
        std::string translated;  // with its leading "0" where it needs one, parameters marked
        bool marked = false;     // it names a parameter
        std::shared_ptr<const script::CompiledExpression> form;
        std::size_t codeVersion = 0;
        // With parameters named: the form as compiled, and the curve's own copy bound to values.
        std::shared_ptr<const script::CompiledExpression> unbound;
        std::shared_ptr<script::CompiledExpression> bound;
    };

    void Translate(Text& text, std::string_view source);
    void Compile(Text& text);
    void Bind(Text& text);
    EvalResult Evaluate(Text& text, double q);
    void EvaluateMany(Text& text, std::span<const double> q, std::span<EvalResult> out);

    Evaluator* evaluator_ = nullptr;
    PlotMode mode_ = PlotMode::Rectangular;
    bool empty_ = true;
    Text f_, y_;
    std::vector<std::string> names_;  // the parameters the texts were translated for
    std::vector<double> values_;
    std::vector<double> rounded_;
    std::vector<EvalResult> second_;
};

}  // namespace qv
