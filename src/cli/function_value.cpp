#include "cli/function_value.h"

namespace qv::cli {

std::string FunctionExpression(const Invocation& invocation, std::string_view text) {
    if (invocation.Has(kRawModifier)) return std::string(text);
    return TranslateFunctionText(text, invocation.mode);
}

EvalResult FunctionValueAt(CalcContext& context, const std::string& expression, double q) {
    return context.evaluator.EvaluateAt(q, expression, "x");
}

}  // namespace qv::cli
