/*
 * Handles a bare numeric entry such as 2pi. Without --raw, TEXT is first translated as a numeric
 * entry, then evaluated and settled; with --raw, the engine evaluates TEXT as given. The result is
 * printed, in precise form with --precise, and its ok() decides whether the run succeeds.
 */
#include <ostream>

#include "cli/commands.h"
#include "cli/function_value.h"
#include "cli/result_text.h"

namespace qv::cli {

namespace {

bool PrintValue(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    const EvalResult result =
        invocation.Has(kRawModifier)
            ? context.evaluator.engine().Evaluate(text)
            : Settled(context.evaluator.engine().Evaluate(NumberExpression(context.evaluator, text)));
    context.out << ResultText(result, invocation.Has(kPreciseModifier)) << '\n';
    return result.ok();
}

}  // namespace

Command ValueCommand() {
    return {"", {}, kRawModifier | kBatchModifier | kPreciseModifier,
            "the value of a numeric entry such as 2pi or log(1000)", PrintValue};
}

}  // namespace qv::cli
