/*
 * Prints the numeric sums behind --integrate, --area, --polar-area and --length. Each handler
 * compiles TEXT into a SumSlot in the mode its sum needs. If that curve cannot be read, it prints
 * "Syntax Error" and the run fails. Otherwise it passes A, B and the compiled curve to the
 * matching sum from expr/sums.h and prints one formatted line. The Command factories at the end
 * bind each option name, its argument names, its accepted modifier bits and its help text to these
 * handlers.
 */
#include <ostream>

#include "cli/commands.h"
#include "expr/compiled_curve.h"
#include "expr/sums.h"

namespace qv::cli {

namespace {

// The slot a sum works on: TEXT (and --y) in the given mode, compiled once.
class SumSlot {
public:
    // The curve constructor receives TEXT, the invocation's yText and the evaluator it compiles
    // against.
    SumSlot(CalcContext& context, PlotMode mode, std::string_view text)
        : curve_(context.evaluator, mode, text, context.invocation.yText) {}

    CompiledCurve& curve() { return curve_; }
    // The window refuses such a slot before asking for any bound.
    bool Unreadable() { return curve_.At(0).errorClass == ErrorClass::Syntax; }

private:
    CompiledCurve curve_;
};

// A and B are the first two numbers of the invocation; at() throws std::out_of_range if fewer were
// given.
double From(const CalcContext& context) { return context.invocation.numbers.at(0); }
double To(const CalcContext& context) { return context.invocation.numbers.at(1); }

// Nothing stops a sum here, so it always has a value.
bool PrintResult(CalcContext& context, const std::optional<double>& value,
                 std::string (*text)(double a, double b, double value)) {
    // The formatter gets both bounds as well as the sum, so the line can repeat a = A and b = B as
    // the help texts show.
    context.out << text(From(context), To(context), *value) << '\n';
    return true;
}

// Returns true when the slot was refused and the message already printed; callers then return
// false so the run counts as failed.
bool RefuseUnreadable(CalcContext& context, SumSlot& slot) {
    if (!slot.Unreadable()) return false;
    context.out << "Syntax Error\n";
    return true;
}

// The signed and unsigned sums share one rectangular slot and differ only in TrapezoidKind, which
// also picks the result formatter.
bool PrintTrapezoid(CalcContext& context, std::string_view text, TrapezoidKind kind) {
    SumSlot slot{context, PlotMode::Rectangular, text};
    if (RefuseUnreadable(context, slot)) return false;
    const auto sum = TrapezoidSum(kind, From(context), To(context), slot.curve());
    return PrintResult(context, sum, kind == TrapezoidKind::Signed ? IntegralResultText : UnsignedAreaResultText);
}

bool PrintIntegral(CalcContext& context, std::string_view text) {
    return PrintTrapezoid(context, text, TrapezoidKind::Signed);
}

bool PrintUnsignedArea(CalcContext& context, std::string_view text) {
    return PrintTrapezoid(context, text, TrapezoidKind::Unsigned);
}

// Polar area always compiles TEXT in Polar mode, as this command accepts no modifiers.
bool PrintPolarArea(CalcContext& context, std::string_view text) {
    SumSlot slot{context, PlotMode::Polar, text};
    if (RefuseUnreadable(context, slot)) return false;
    return PrintResult(context, PolarAreaSum(From(context), To(context), slot.curve()), PolarAreaResultText);
}

// Only --length honours --mode and --y, so its slot is compiled in the invocation's mode; its line
// shows L alone, without the bounds.
bool PrintLength(CalcContext& context, std::string_view text) {
    SumSlot slot{context, context.invocation.mode, text};
    if (RefuseUnreadable(context, slot)) return false;
    context.out << LengthResultText(*ArcLengthSum(From(context), To(context), slot.curve())) << '\n';
    return true;
}

}  // namespace

// The fields in order are the option name, the argument names, the accepted modifier bits (none
// here), the help text and the handler.
Command IntegrateCommand() {
    return {"--integrate", {"A", "B"}, 0,
            "\"Integral from a = A to b = B is S\": the trapezoid sum of 1000 steps of y = TEXT", PrintIntegral};
}

Command AreaCommand() {
    return {"--area", {"A", "B"}, 0,
            "\"Unsigned Area from a = A to b = B is S\": the same sum of |terms|", PrintUnsignedArea};
}

Command PolarAreaCommand() {
    return {"--polar-area", {"A", "B"}, 0,
            "\"Area from a = A to b = B is S\": 1000 sectors of r = TEXT (variable a)", PrintPolarArea};
}

Command LengthCommand() {
    return {"--length", {"A", "B"}, kModeModifier | kYTextModifier,
            "\"Length = L\": 1000 chords along the slot with TEXT from A to B", PrintLength};
}

}  // namespace qv::cli
