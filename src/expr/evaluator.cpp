#include "expr/evaluator.h"

#include <array>
#include <string>

#include "expr/number_text.h"
#include "expr/translator.h"

namespace qv {

namespace {

constexpr std::array kPreludeLogarithmsAndRoots = {
    "function ln(x)",
    "ln = log(x)",
    "end function",
    "function logn(n,x)",
    "logn = log(x)/log(n)",
    "end function",
    "function root(n,x)",
    "root = x^(1/n)",
    "end function",
    "Function arctan(x)",
    "arctan = atn(x)",
    "end function",
};

constexpr std::array kPreludeArcSineAndCosine = {
    "Function arcsin(x)",
    "If x = 1 Then",
    "arcsin = 3.14159265358979 / 2",
    "Exit Function",
    "End If",
    "If x = -1 Then",
    "arcsin = -3.14159265358979 / 2",
    "Exit Function",
    "End If",
    "arcsin = Atn(x / Sqr(-x * x + 1))",
    "End Function",
    "Function arccos(x)",
    "If x = 1 Then",
    "arccos = 0",
    "Exit Function",
    "End If",
    "If x = -1 Then",
    "arccos = 3.14159265358979",
    "Exit Function",
    "End If",
    "arccos = (Atn(-x / Sqr(-x * x + 1)) + 3.14159265358979 / 2)",
    "End Function",
};

template <std::size_t N>
std::string JoinLines(const std::array<const char*, N>& lines) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// A leading unary minus would bind tighter than "^" ("-x^2" would square -x), so the text is
// read as a subtraction from 0 instead.
bool NeedsLeadingZero(std::string_view expression) { return !expression.empty() && expression.front() == '-'; }

std::string WithLeadingZero(std::string_view expression) {
    if (NeedsLeadingZero(expression)) return "0" + std::string(expression);
    return std::string(expression);
}

// A failed evaluation has value 0 whatever the engine left in it.
EvalResult Settled(EvalResult result) {
    if (!result.ok()) result.value = 0.0;
    return result;
}

}  // namespace

Evaluator::Evaluator(bool installPrelude) {
    if (installPrelude) InstallScriptPrelude();
}

void Evaluator::InstallScriptPrelude() {
    engine_.AddCode(JoinLines(kPreludeLogarithmsAndRoots));
    engine_.AddCode(JoinLines(kPreludeArcSineAndCosine));
}

EvalResult Evaluator::EvaluateAt(double value, std::string_view expression, std::string_view variable) {
    // The engine binds "x" into its compiled form with the same meaning as the textual
    // substitution, which saves parsing the text again at every point; the text is copied
    // only when it needs its leading "0".
    if (variable == "x") {
        const double x = RoundTo15Digits(value);
        if (!NeedsLeadingZero(expression)) return Settled(engine_.EvaluateWithX(expression, x));
        return Settled(engine_.EvaluateWithX(WithLeadingZero(expression), x));
    }
    return Settled(engine_.Evaluate(script::SubstituteValue(WithLeadingZero(expression), variable, value)));
}

double Evaluator::EvaluateNumber(std::string_view text) { return EvaluateNumberResult(text).value; }

EvalResult Evaluator::EvaluateNumberResult(std::string_view text) {
    return Settled(engine_.Evaluate(TranslateNumberText(text)));
}

}  // namespace qv
