#include <ostream>

#include "cli/commands.h"
#include "cli/function_value.h"
#include "cli/result_text.h"

namespace qv::cli {

namespace {

// q advances by repeated addition, as the plotter steps, so the last q may fall short of TO.
bool PrintTable(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    const double from = invocation.numbers.at(0);
    const double to = invocation.numbers.at(1);
    const double step = invocation.numbers.at(2);
    const bool precise = invocation.Has(kPreciseModifier);
    const std::string expression = FunctionExpression(invocation, text);
    bool allOk = true;
    // Once a write has failed nobody sees the rest: the run stops at once, as a batch does.
    for (double q = from; q <= to && context.out; q += step) {
        const EvalResult result = FunctionValueAt(context, expression, q);
        context.out << ValueText(q, precise) << '\t' << ResultText(result, precise) << '\n';
        allOk = allOk && result.ok();
        if (q + step == q) break;  // a step below the spacing of doubles at q would never end
    }
    return allOk;
}

std::string CheckRange(const std::vector<double>& numbers) {
    const double from = numbers.at(0);
    const double to = numbers.at(1);
    const double step = numbers.at(2);
    if (!(step > 0)) return "STEP must be a positive number";
    if (from <= to && (from + step == from || to + step == to)) return "STEP is too small for FROM and TO";
    return "";
}

}  // namespace

Command TableCommand() {
    return {"--table", {"FROM", "TO", "STEP"}, kModeModifier | kRawModifier | kPreciseModifier,
            "q<TAB>value lines for q = FROM, FROM+STEP, ... while q <= TO (STEP > 0)", PrintTable,
            CheckRange};
}

}  // namespace qv::cli
