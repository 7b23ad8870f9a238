/*
 * Looks error numbers up in kErrorTable to give their class and syntax-error texts.
 */
#include "expr/error_table.h"

#include <algorithm>

namespace qv {

namespace {

// Linear search; null for a number the table lacks.
const ErrorMeaning* FindMeaning(int error) {
    const auto* found = std::find_if(std::begin(kErrorTable), std::end(kErrorTable),
                                     [error](const ErrorMeaning& m) { return m.number == error; });
    return found == std::end(kErrorTable) ? nullptr : found;
}

}  // namespace

// 0 is None without a search. A number the table lacks counts as Syntax.
ErrorClass ErrorClassOf(int error) {
    if (error == 0) return ErrorClass::None;
    const ErrorMeaning* meaning = FindMeaning(error);
    return meaning ? meaning->errorClass : ErrorClass::Syntax;
}

std::string SyntaxErrorSuffix(int error) {
    const ErrorMeaning* meaning = FindMeaning(error);
    return meaning ? std::string(meaning->suffix) : std::string();
}

std::string SyntaxErrorMessage(int error) { return "Syntax Error" + SyntaxErrorSuffix(error); }

// A number with a suffix of its own leaves an empty tip. Any other number, listed or not, gives
// its decimal text.
std::string SyntaxErrorToolTip(int error) {
    if (!SyntaxErrorSuffix(error).empty()) return "";
    return std::to_string(error);
}

}  // namespace qv
