#include "cli/function_value.h"

namespace qv::cli {

std::string FunctionExpression(const Invocation& invocation, std::string_view text) {
    if (invocation.Has(kRawModifier)) return std::string(text);
    return TranslateFunctionText(text, invocation.mode);
}

CompiledCurve FunctionCurve(CalcContext& context, std::string_view text) {
    return CompiledCurve::OfExpression(context.evaluator, FunctionExpression(context.invocation, text));
}

}  // namespace qv::cli
