#include "expr/evaluator.h"

#include <algorithm>
#include <string>

#include "expr/notation_functions.h"
#include "expr/number_text.h"
#include "expr/translator.h"

namespace qv {

namespace {

// The prelude's sources of one block, in the table's order, one line break apart.
std::string PreludeBlock(int block) {
    std::string text;
    for (const NotationFunction& f : kNotationFunctions) {
        if (f.prelude.empty() || f.preludeBlock != block) continue;
        if (!text.empty()) text += "\r\n";
        text += f.prelude;
    }
    return text;
}

int LastPreludeBlock() {
    int last = 0;
    for (const NotationFunction& f : kNotationFunctions) last = std::max(last, f.preludeBlock);
    return last;
}

// A leading unary minus would bind tighter than "^" ("-x^2" would square -x), so the text is
// read as a subtraction from 0 instead.
bool NeedsLeadingZero(std::string_view expression) { return !expression.empty() && expression.front() == '-'; }

}  // namespace

std::string WithLeadingZero(std::string_view expression) {
    if (NeedsLeadingZero(expression)) return "0" + std::string(expression);
    return std::string(expression);
}

Evaluator::Evaluator(bool installPrelude) {
    if (installPrelude) InstallScriptPrelude();
}

void Evaluator::InstallScriptPrelude() {
    for (int block = 1; block <= LastPreludeBlock(); ++block) engine_.AddCode(PreludeBlock(block));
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
