#pragma once

// A function TEXT compiled as the commands that sample it read it, and the named parameters
// (--param) every TEXT and numeric entry reads.

#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "expr/compiled_curve.h"

namespace qv::cli {

// The script expression for TEXT: translated in the chosen mode with the parameters' values
// written in, or as it stands with --raw (a script expression knows no parameters).
std::string FunctionExpression(const CalcContext& context, std::string_view text);

// A numeric entry's script expression, the parameters' values written in.
std::string NumberExpression(const Evaluator& evaluator, std::string_view text);

// That expression compiled once, as a rectangular curve whatever the mode (its F values are the
// function's values at the variable).
CompiledCurve FunctionCurve(CalcContext& context, std::string_view text);

// The parameters of the --param words ("k=2", the value a numeric entry) set on the evaluator;
// the usage error of the first bad one, or "".
std::string SetParameters(Evaluator& evaluator, const std::vector<std::string>& assignments);

}  // namespace qv::cli
