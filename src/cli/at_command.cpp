/*
 * Defines the --at command. It compiles TEXT once as a rectangular curve, evaluates it at the
 * single entry Q, and prints the value, or the error text when the evaluation failed.
 */
#include <ostream>

#include "cli/commands.h"
#include "cli/function_value.h"
#include "cli/result_text.h"

namespace qv::cli {

namespace {

bool PrintValueAt(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    const EvalResult result = FunctionCurve(context, text).F(invocation.numbers.at(0));
    context.out << ResultText(result, invocation.Has(kPreciseModifier)) << '\n';
    // A printed error line still counts as a failure, so the exit status follows the evaluation
    // and not the printing.
    return result.ok();
}

}  // namespace

Command AtCommand() {
    return {"--at", {"Q"}, kModeModifier | kRawModifier | kBatchModifier | kPreciseModifier,
            "the value of the function TEXT at Q", PrintValueAt};
}

}  // namespace qv::cli
