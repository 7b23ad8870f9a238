/*
 * Turns TEXT and numeric entries into script expressions with the current parameter values written
 * in, and installs the --param assignments on the evaluator. SetParameters has to run first,
 * because the other functions read evaluator.parameters().
 */
#include "cli/function_value.h"

namespace qv::cli {

std::string FunctionExpression(const CalcContext& context, std::string_view text) {
    if (context.invocation.Has(kRawModifier)) return std::string(text);
    return TranslateWithValues(text, context.invocation.mode, context.evaluator.parameters());
}

std::string NumberExpression(const Evaluator& evaluator, std::string_view text) {
    const std::vector<std::string> names = ParameterNames(evaluator.parameters());
    return WriteParameterValues(TranslateNumberText(text, names), ParameterValues(evaluator.parameters()));
}

CompiledCurve FunctionCurve(CalcContext& context, std::string_view text) {
    return CompiledCurve::OfExpression(context.evaluator, FunctionExpression(context, text));
}

std::string SetParameters(Evaluator& evaluator, const std::vector<std::string>& assignments) {
    std::vector<Parameter> parameters;
    std::vector<std::string> names;
    for (const std::string& assignment : assignments) {
        const auto split = SplitParameterAssignment(assignment);
        if (!split) return "--param needs NAME=VALUE, not " + assignment;
        // Receives the names accepted so far, so each new name is judged against the earlier ones
        // as well as on its own.
        if (const std::string problem = ParameterNameProblem(split->name, names); !problem.empty())
            return "--param " + assignment + ": " + problem;
        if (parameters.size() >= kMaxParameters) return "--param " + assignment + ": at most 8 parameters";
        // The evaluator's parameters are only replaced after the loop, so a value is evaluated
        // without the parameters given before it on the same command line.
        const EvalResult value = evaluator.EvaluateNumberResult(split->valueText);
        // A value is refused if it is empty or uses an unknown word, even when its evaluation
        // succeeded.
        if (!value.ok() || split->valueText.empty() || !NamesOnlyKnownWords(split->valueText))
            return "--param " + assignment + ": the value is not a number";
        names.push_back(split->name);
        parameters.push_back({split->name, value.value});
    }
    // Only reached when every assignment passed: a bad one returns early and leaves the
    // evaluator's parameters untouched.
    evaluator.SetParameters(std::move(parameters));
    return {};
}

}  // namespace qv::cli
