#pragma once

// A function TEXT evaluated at one value of its variable, shared by the commands that sample.

#include <string>
#include <string_view>

#include "cli/command.h"

namespace qv::cli {

// The script expression for TEXT: translated in the chosen mode, or as it stands with --raw.
std::string FunctionExpression(const Invocation& invocation, std::string_view text);

EvalResult FunctionValueAt(CalcContext& context, const std::string& expression, double q);

}  // namespace qv::cli
