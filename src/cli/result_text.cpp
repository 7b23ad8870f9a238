/*
 * The string functions wrap the append functions, which write a number into a stack buffer and
 * append it. An error result becomes "error N", and the message is added unless the code is a
 * domain error.
 */
#include "cli/result_text.h"

#include "expr/error_table.h"
#include "expr/number_text.h"

namespace qv::cli {

std::string ValueText(double value, bool precise) {
    return precise ? PreciseText(value) : StandardText(value);
}

std::string ResultText(const EvalResult& result, bool precise) {
    std::string text;
    AppendResultText(text, result, precise);
    return text;
}

void AppendValueText(std::string& text, double value, bool precise) {
    char buffer[kNumberTextCapacity];
    // Writes into the stack buffer, so appending a number allocates nothing per value beyond the
    // growth of text.
    char* end = precise ? WritePreciseText(buffer, value) : WriteStandardText(buffer, value);
    text.append(buffer, end);
}

void AppendResultText(std::string& text, const EvalResult& result, bool precise) {
    if (result.ok()) {
        AppendValueText(text, result.value, precise);
        return;
    }
    text += "error " + std::to_string(result.error);
    if (!IsDomainError(result.error)) text += " " + SyntaxErrorMessage(result.error);
}

}  // namespace qv::cli
