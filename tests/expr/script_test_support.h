#pragma once

// The prelude blocks as the program installs them (lines joined by CR LF), functions defined
// without an engine, and the textual substitution that EvaluateWithX must match.

#include <string>
#include <string_view>
#include <vector>

#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "expr/script/function_table.h"
#include "expr/script/parser.h"

namespace qv::script::testing {

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

inline std::string PreludeBlock1() {
    return JoinCrLf({"function ln(x)", "ln = log(x)", "end function", "function logn(n,x)", "logn = log(x)/log(n)",
                     "end function", "function root(n,x)", "root = x^(1/n)", "end function", "Function arctan(x)",
                     "arctan = atn(x)", "end function"});
}

inline std::string PreludeBlock2() {
    return JoinCrLf({"Function arcsin(x)", "If x = 1 Then", "arcsin = 3.14159265358979 / 2", "Exit Function", "End If",
                     "If x = -1 Then", "arcsin = -3.14159265358979 / 2", "Exit Function", "End If",
                     "arcsin = Atn(x / Sqr(-x * x + 1))", "End Function", "Function arccos(x)", "If x = 1 Then",
                     "arccos = 0", "Exit Function", "End If", "If x = -1 Then", "arccos = 3.14159265358979",
                     "Exit Function", "End If", "arccos = (Atn(-x / Sqr(-x * x + 1)) + 3.14159265358979 / 2)",
                     "End Function"});
}

inline void InstallPrelude(Engine& engine) {
    engine.AddCode(PreludeBlock1());
    engine.AddCode(PreludeBlock2());
}

// Defines the functions of `source` in a table of its own, as the engine's AddCode does; 0 or
// the error number.
inline int DefineFunctions(FunctionTable& functions, std::string_view source) {
    std::vector<ParsedFunction> parsed;
    Parser parser(source, false, functions);
    if (const int error = parser.ParseScript(parsed)) return error;
    for (auto& f : parsed) functions.Define(f.slot, std::move(f.program), std::move(f.body));
    functions.UpdateNumeric();
    return 0;
}

inline std::string SubstituteX(std::string_view text, double x) {
    std::string out;
    for (char c : text) out += c == 'x' ? "(" + StandardText(x) + ")" : std::string(1, c);
    return out;
}

}  // namespace qv::script::testing
