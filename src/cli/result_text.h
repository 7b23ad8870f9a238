#pragma once

// How quorvanta-calc writes numbers and evaluation results.

#include <string>

#include "expr/eval_result.h"

namespace qv::cli {

// The standard text, or with `precise` the shortest text that reads back exactly.
std::string ValueText(double value, bool precise);

// The value, or "error N" followed by the "Syntax Error" message for a syntax error.
std::string ResultText(const EvalResult& result, bool precise);

// ValueText(value, precise) and ResultText(result, precise) added to the end of `text`; for
// long outputs, which then allocate nothing per number.
void AppendValueText(std::string& text, double value, bool precise);
void AppendResultText(std::string& text, const EvalResult& result, bool precise);

}  // namespace qv::cli
