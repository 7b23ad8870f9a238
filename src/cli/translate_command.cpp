/*
 * Prints the script expression TEXT translates to. With --number, this is the evaluator's
 * numeric-entry translation; otherwise it is the one FunctionExpression gives. The run always
 * reports success.
 */
#include <ostream>

#include "cli/commands.h"
#include "cli/function_value.h"

namespace qv::cli {

namespace {

bool PrintTranslation(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    context.out << (invocation.Has(kNumberModifier) ? NumberExpression(context.evaluator, text)
                                                    : FunctionExpression(context, text))
                << '\n';
    return true;
}

}  // namespace

Command TranslateCommand() {
    return {"--translate", {}, kModeModifier | kNumberModifier | kBatchModifier,
            "the script expression TEXT translates to (--number: as a numeric entry)",
            PrintTranslation};
}

}  // namespace qv::cli
