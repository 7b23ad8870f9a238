// Any bytes typed into a function box, a numeric field or the script source must give a value
// or an error number, never a crash: a finite value, and 0 with every error. Evaluating with x
// in place must agree with writing x's text into the expression.
//
// The first byte chooses the path: a function text in one of the three plot modes, a numeric
// entry, or script source followed by an expression calling into it.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "expr/script_test_support.h"
#include "expr/translator.h"
#include "fuzz_check.h"

namespace {

using qv::fuzz::Check;

void CheckSound(const qv::EvalResult& r, const char* what) {
    Check(std::isfinite(r.value), what, "a value that is not finite");
    Check(r.error == 0 || r.value == 0, what, "an error with a value other than 0");
}

void CheckAgreesWithSubstitution(qv::script::Engine& engine, const std::string& expression, double x) {
    const qv::EvalResult inPlace = engine.EvaluateWithX(expression, x);
    const qv::EvalResult written = engine.Evaluate(qv::script::testing::SubstituteX(expression, x));
    CheckSound(inPlace, "EvaluateWithX");
    Check(inPlace.error == written.error, "EvaluateWithX", "an error other than the substituted text's");
    Check(std::bit_cast<std::uint64_t>(inPlace.value) == std::bit_cast<std::uint64_t>(written.value), "EvaluateWithX",
          "a value other than the substituted text's");
}

void FunctionText(qv::Evaluator& evaluator, FuzzedDataProvider& in) {
    const qv::PlotMode mode = qv::kPlotModes[in.ConsumeIntegralInRange(0, 2)];
    double x = in.ConsumeFloatingPoint<double>();
    x = std::isfinite(x) ? qv::RoundTo15Digits(x) : 0.5;
    const std::string text = in.ConsumeRemainingBytesAsString();
    const std::string expression = qv::TranslateFunctionText(text, mode);
    static const char* const kVariables[] = {"x", "a", "t"};
    CheckSound(evaluator.EvaluateAt(x, expression, kVariables[qv::PlotModeNumber(mode) - 1]), "EvaluateAt");
    if (mode == qv::PlotMode::Rectangular) CheckAgreesWithSubstitution(evaluator.engine(), expression, x);
}

void NumericEntry(qv::Evaluator& evaluator, FuzzedDataProvider& in) {
    CheckSound(evaluator.EvaluateNumberResult(in.ConsumeRemainingBytesAsString()), "EvaluateNumberResult");
}

// A fresh engine, so that no input's functions outlive it.
void ScriptSource(FuzzedDataProvider& in) {
    qv::script::Engine engine;
    const std::string source = in.ConsumeRandomLengthString(4096);
    const std::string expression = in.ConsumeRemainingBytesAsString();
    engine.AddCode(source);
    CheckSound(engine.Evaluate(expression), "Evaluate");
    CheckAgreesWithSubstitution(engine, expression, 2.5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::Evaluator evaluator;
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: FunctionText(evaluator, in); break;
    case 1: NumericEntry(evaluator, in); break;
    default: ScriptSource(in); break;
    }
    return 0;
}
