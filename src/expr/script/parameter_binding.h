#pragma once

// The values of a function text's named parameters written into a compiled form: each
// PushParam of parameter i reads values[i], so a new value costs a pass over the operations and
// no compiling. The form bound is a copy of its own, never the cache's shared one.

#include <memory>
#include <span>
#include <string>

#include "expr/script/expression_cache.h"

namespace qv::script {

// A copy of `unbound` (a form CompileWithParameters gave) for one caller to bind.
std::shared_ptr<CompiledExpression> CopyForBinding(const CompiledExpression& unbound);

// Writes the values (rounded to 15 significant digits, as their text reads) into `form`, a copy
// of `unbound`. `text` is the translation with each value written in as "(" value ")": the
// meaning the form keeps, and the text evaluated where the form cannot stand for it (a value
// outside the range a slot holds, a negative value one level too deep).
void BindParameters(CompiledExpression& form, const CompiledExpression& unbound, std::span<const double> values,
                    std::string text);

}  // namespace qv::script
