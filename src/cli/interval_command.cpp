/*
 * Defines --interval. TEXT is compiled as an interval curve and evaluated once over the whole
 * range [X1, X2]. The command then prints the bounds that enclose every value, how much of the
 * range is defined, and whether the function may jump there. CheckBounds runs before any TEXT and
 * rejects a reversed range as bad usage.
 */
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/function_value.h"
#include "cli/result_text.h"
#include "expr/error_table.h"
#include "expr/interval/interval_curve.h"

namespace qv::cli {

namespace {

std::string DomainText(interval::Domain domain) {
    switch (domain) {
        case interval::Domain::Everywhere:
            return "defined everywhere";
        case interval::Domain::Partly:
            return "defined in part";
        case interval::Domain::Nowhere:
            return "defined nowhere";
    }
    // Reached only for a value outside the three listed, which gives an empty domain text.
    return {};
}

// "[lo, hi] defined everywhere, continuous"; the bounds always read back as themselves, so
// nothing of the outward rounding is lost in the text.
bool PrintEnclosure(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    IntervalCurve curve = IntervalCurve::OfExpression(context.evaluator, FunctionExpression(context, text));
    // Entries 0 and 1 are X1 and X2, passed together as one interval rather than sampled point by
    // point.
    const interval::Enclosure e = curve.F({invocation.numbers.at(0), invocation.numbers.at(1)});
    if (e.syntaxError) {
        // The syntax error is wrapped in an EvalResult so it prints as "error N" plus its message,
        // the same way the other commands print errors.
        context.out << ResultText({0.0, static_cast<std::int16_t>(e.syntaxError)}, false) << '\n';
        return false;
    }
    // With no defined value there are no bounds, so the line starts with the domain, as in
    // "defined nowhere, may jump".
    if (e.domain != interval::Domain::Nowhere)
        context.out << '[' << ValueText(e.value.lo, true) << ", " << ValueText(e.value.hi, true) << "] ";
    context.out << DomainText(e.domain) << ", " << (e.continuous ? "continuous" : "may jump") << '\n';
    // Only a syntax error counts as a failure; "defined nowhere" is still an answer.
    return true;
}

std::string CheckBounds(const Invocation& invocation) {
    const std::vector<double>& numbers = invocation.numbers;
    // Equal bounds pass, so a single point with X1 = X2 is allowed.
    if (numbers.at(1) < numbers.at(0)) return "X2 must not be less than X1";
    return {};
}

}  // namespace

Command IntervalCommand() {
    return {"--interval",
            {"X1", "X2"},
            kModeModifier | kRawModifier | kBatchModifier,
            "an enclosure of every value of TEXT for the variable from X1 to X2, and where it is defined",
            PrintEnclosure,
            CheckBounds};
}

}  // namespace qv::cli
