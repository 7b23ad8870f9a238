#pragma once

// The evaluation service: one script engine with the prelude, evaluating translated
// expressions at a value and typed numeric entries. Who calls what:
// - EvaluateAt: function texts at a point: the plotter, sampling, slopes, the command line's
//   function values. It reaches the engine through EvaluateWithX (Evaluate for a variable
//   other than x).
// - EvaluateNumber: typed numeric entries where a failure counts as 0: window fields, settings
//   dialogs, markers, the document's domains.
// - EvaluateNumberResult: the same with the error number, for the command line, which reports
//   failures. Both reach the engine through Evaluate, after translation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/eval_result.h"
#include "expr/parameters.h"
#include "expr/script/engine.h"

namespace qv {

class Evaluator {
public:
    // Installs the prelude at once unless told not to (the window installs it itself at the
    // point of start-up where it belongs).
    explicit Evaluator(bool installPrelude = true);

    // Adds the prelude functions of the notation (kNotationFunctions) to the engine.
    void InstallScriptPrelude();

    // The translated expression evaluated at `value`: a leading "-" gets "0" in front, then
    // every occurrence of `variable` stands for the value rounded to 15 significant digits.
    EvalResult EvaluateAt(double value, std::string_view expression, std::string_view variable = "x");

    // A typed numeric entry ("2pi", "log(5)"), translated and evaluated; 0 on any failure.
    double EvaluateNumber(std::string_view text);

    // The same entry's result with its error number, for callers that report failures.
    EvalResult EvaluateNumberResult(std::string_view text);

    script::Engine& engine() { return engine_; }

    // The named parameters every compiled curve made from now on reads (CompiledCurve binds
    // their values; BindCurrentValues takes new ones). None by default: every text then means
    // what it always meant.
    void SetParameters(std::vector<Parameter> parameters) { parameters_ = std::move(parameters); }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // A new value for parameter `index` (ignored when there is no such parameter).
    void SetParameterValue(std::size_t index, double value) {
        if (index < parameters_.size()) parameters_[index].value = value;
    }

private:
    script::Engine engine_;
    std::vector<Parameter> parameters_;
};

// A translated text as EvaluateAt reads it: a leading "-" gets "0" in front.
std::string WithLeadingZero(std::string_view expression);

// A failed evaluation has value 0 whatever the engine left in it.
inline EvalResult Settled(EvalResult result) {
    if (!result.ok()) result.value = 0.0;
    return result;
}

}  // namespace qv
