#pragma once

// A function TEXT compiled as the commands that sample it read it.

#include <string>
#include <string_view>

#include "cli/command.h"
#include "expr/compiled_curve.h"

namespace qv::cli {

// The script expression for TEXT: translated in the chosen mode, or as it stands with --raw.
std::string FunctionExpression(const Invocation& invocation, std::string_view text);

// That expression compiled once, as a rectangular curve whatever the mode (its F values are the
// function's values at the variable).
CompiledCurve FunctionCurve(CalcContext& context, std::string_view text);

}  // namespace qv::cli
