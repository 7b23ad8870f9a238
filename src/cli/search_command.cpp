/*
 * Defines the search commands --zero, --min, --max and --intersect over [L, R]. Each compiles its
 * text into a rectangular SlotSampler once, passes it to the searcher, prints the searcher's
 * finished text, and reports success only when something was found. --zero, --min and --max first
 * probe their slot at 0 and stop with "Syntax Error" when the text cannot be read.
 */
#include <ostream>

#include "cli/commands.h"
#include "expr/compiled_curve.h"
#include "expr/search.h"

namespace qv::cli {

namespace {

// A rectangular slot holding `text`, compiled once for the whole search as the tools do.
SlotSampler RectangularSlot(CalcContext& context, std::string_view text) {
    // The compiled curve is moved into the lambda, so each sampler owns its own curve; mutable
    // lets At be called on it.
    return [curve = CompiledCurve(context.evaluator, PlotMode::Rectangular, text)](double q) mutable {
        return curve.At(q);
    };
}

double Left(const CalcContext& context) { return context.invocation.numbers.at(0); }
double Right(const CalcContext& context) { return context.invocation.numbers.at(1); }

bool PrintResult(CalcContext& context, const SearchResult& result) {
    context.out << result.text << '\n';
    return result.found;
}

// The window refuses such a slot at its function number, before any bound is picked.
bool RefuseUnreadable(CalcContext& context, const SlotSampler& slot) {
    // The probe at 0 only classifies the text, and 0 need not lie in [L, R]. Any class other than
    // Syntax, including no value at 0, lets the search go on.
    if (slot(0).errorClass != ErrorClass::Syntax) return false;
    context.out << "Syntax Error\n";
    return true;
}

bool PrintZero(CalcContext& context, std::string_view text) {
    const SlotSampler slot = RectangularSlot(context, text);
    // A refused text counts as a failure, giving exit status 1.
    if (RefuseUnreadable(context, slot)) return false;
    // The midpoint starts at 0, as in every run of the tool.
    BisectionMemory memory;
    return PrintResult(context, FindZero(slot, Left(context), Right(context), memory));
}

bool PrintExtremum(CalcContext& context, std::string_view text, Extremum kind) {
    const SlotSampler slot = RectangularSlot(context, text);
    if (RefuseUnreadable(context, slot)) return false;
    // FindExtremum takes no BisectionMemory, unlike the zero and intersection searches.
    return PrintResult(context, FindExtremum(slot, kind, Left(context), Right(context)));
}

bool PrintMinimum(CalcContext& context, std::string_view text) { return PrintExtremum(context, text, Extremum::Minimum); }

bool PrintMaximum(CalcContext& context, std::string_view text) { return PrintExtremum(context, text, Extremum::Maximum); }

// Like the window's Intersection, no text is refused: one that never evaluates finds nothing.
bool PrintIntersection(CalcContext& context, std::string_view text) {
    BisectionMemory memory;
    // Builds two independent samplers, the second from secondText; neither one is probed first.
    const SearchResult result = FindIntersection(RectangularSlot(context, text),
                                                 RectangularSlot(context, context.invocation.secondText),
                                                 Left(context), Right(context), memory);
    return PrintResult(context, result);
}

}  // namespace

Command ZeroCommand() {
    // Accepts only --batch, with no --mode, so the text is always read as rectangular.
    return {"--zero", {"L", "R"}, kBatchModifier,
            "\"Zero at: X = ...\": a change of sign of y = TEXT between L and R, or \"No Sign Change\"", PrintZero};
}

Command MinimumCommand() {
    return {"--min", {"L", "R"}, kBatchModifier,
            "\"Minimum at: X = ...   Y = ...\" of y = TEXT between L and R, or \"Could not find minimum\"",
            PrintMinimum};
}

Command MaximumCommand() {
    return {"--max", {"L", "R"}, kBatchModifier,
            "\"Maximum at: X = ...   Y = ...\" of y = TEXT between L and R, or \"Could not find maximum\"",
            PrintMaximum};
}

Command IntersectCommand() {
    // Accepts no modifier at all, not even --batch, and has no check, so L greater than R is not
    // refused here.
    return {"--intersect",
            {"L", "R"},
            0,
            "\"Intersection at: X = ..., Y = ...\" of y = TEXT1 and y = TEXT2 between L and R,\n"
            "      or \"Cannot find intersection\"",
            PrintIntersection,
            nullptr,
            "TEXT2"};
}

}  // namespace qv::cli
