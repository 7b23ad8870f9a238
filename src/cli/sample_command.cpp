#include <ostream>

#include "cli/commands.h"
#include "cli/result_text.h"
#include "expr/sampling.h"

namespace qv::cli {

namespace {

// Samples the slot at Q in the chosen mode, with --y as the Y(t) text, and prints the line "x y
// class", where the class is its number from ErrorClassNumber.
bool PrintSlotPoint(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    const bool precise = invocation.Has(kPreciseModifier);
    const SlotPoint p = SampleSlot(context.evaluator, invocation.mode, text, invocation.yText, invocation.numbers.at(0));
    context.out << ValueText(p.x, precise) << ' ' << ValueText(p.y, precise) << ' '
                << ErrorClassNumber(p.errorClass) << '\n';
    // The line is always printed, but only class None counts as a success.
    return p.errorClass == ErrorClass::None;
}

}  // namespace

Command SampleCommand() {
    return {"--sample", {"Q"}, kModeModifier | kYTextModifier | kBatchModifier | kPreciseModifier,
            "\"x y errorClass\" of the slot with TEXT at Q (class 1 no value there, 2 wrong text)", PrintSlotPoint};
}

}  // namespace qv::cli
