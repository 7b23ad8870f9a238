#include "cli/result_text.h"

#include "expr/error_table.h"
#include "expr/number_text.h"

namespace qv::cli {

std::string ValueText(double value, bool precise) {
    return precise ? PreciseText(value) : StandardText(value);
}

std::string ResultText(const EvalResult& result, bool precise) {
    if (result.ok()) return ValueText(result.value, precise);
    std::string text = "error " + std::to_string(result.error);
    if (!IsDomainError(result.error)) text += " " + SyntaxErrorMessage(result.error);
    return text;
}

}  // namespace qv::cli
