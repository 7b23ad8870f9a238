#include <ostream>

#include "cli/commands.h"
#include "expr/slope.h"

namespace qv::cli {

namespace {

// "Infinite" is an answer; "DNE" and the empty text (no Y text in parametric mode) are not.
bool PrintSlope(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    const std::string slope =
        SlopeAt(context.evaluator, invocation.mode, text, invocation.yText, invocation.numbers.at(0));
    context.out << slope << '\n';
    return !slope.empty() && slope != kSlopeDoesNotExist;
}

}  // namespace

Command SlopeCommand() {
    return {"--slope", {"Q"}, kModeModifier | kYTextModifier,
            "the slope dy/dx of the slot with TEXT at Q (\"DNE\" none, \"Infinite\" vertical)", PrintSlope};
}

}  // namespace qv::cli
