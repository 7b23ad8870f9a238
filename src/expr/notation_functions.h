#pragma once

// Every function the function notation knows, in one table: the engine's built-ins it offers,
// the functions the prelude defines in script, and what the help texts say of each. The
// prelude is installed from this table, the command line's help lists it, and a test holds the
// translator, the engine, the help page, docs/cli.md and the manual page to it. Adding a
// function is one row (with a prelude source, or a built-in of the engine) and its tests.
//
// Names and the variable letters: the translator rewrites the mode's letter ("a" in polar
// mode, "t" in parametric mode) wherever it stands, and sees "e" and "pi" as constants and "x"
// as the variable in every mode. A name holding e, x or pi therefore cannot be typed at all;
// one holding a or t survives only in the modes whose letter rules spare it. The letter rules
// of the first functions are fixed text rules (spares "abs", "tan(", "arc..." from polar "a",
// and "tan", "arctan", "int", "root" from parametric "t"); a row marked `sparedByName` has its
// letters spared wherever its name stands before "(" instead. `modes` says where a name
// survives translation.

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

enum class FunctionCategory : std::uint8_t { Trigonometric, Hyperbolic, Logarithmic, Power, Rounding, Sign };

// The modes a name can be typed in, as bits of 1 << (PlotMode's number - 1).
inline constexpr std::uint8_t kRectangularOnly = 1;
inline constexpr std::uint8_t kAllModes = 7;

struct NotationFunction {
    std::string_view name;  // as typed, lower case
    int arity;
    // Script source defining the function in the prelude ("" for an engine built-in). Rows
    // with the same `preludeBlock` are installed together, blocks in increasing order.
    std::string_view prelude;
    int preludeBlock;
    std::string_view description;  // one line, for the help texts
    FunctionCategory category;
    std::uint8_t modes;
    bool onHelpPage;    // the help page has a row for it
    bool sparedByName;  // the translator spares the letters of its name before "("
};

// "log" is typed for the base-10 logarithm and read as logn(10, ...); every other name reaches
// the engine as it is typed.
inline constexpr std::array<NotationFunction, 19> kNotationFunctions{{
    {"sin", 1, "", 0, "sine (radians)", FunctionCategory::Trigonometric, kAllModes, true, false},
    {"cos", 1, "", 0, "cosine", FunctionCategory::Trigonometric, kAllModes, true, false},
    {"tan", 1, "", 0, "tangent", FunctionCategory::Trigonometric, kAllModes, true, false},
    {"atn", 1, "", 0, "arc tangent (the script's name)", FunctionCategory::Trigonometric, kRectangularOnly, false,
     false},
    {"log", 1, "", 0, "base-10 logarithm", FunctionCategory::Logarithmic, kAllModes, true, false},
    {"ln", 1, "function ln(x)\r\nln = log(x)\r\nend function", 1, "natural logarithm", FunctionCategory::Logarithmic,
     kAllModes, true, false},
    {"logn", 2, "function logn(n,x)\r\nlogn = log(x)/log(n)\r\nend function", 1, "base-n logarithm of x",
     FunctionCategory::Logarithmic, kAllModes, true, false},
    {"root", 2, "function root(n,x)\r\nroot = x^(1/n)\r\nend function", 1, "n-th root of x", FunctionCategory::Power,
     kAllModes, true, false},
    {"arctan", 1, "Function arctan(x)\r\narctan = atn(x)\r\nend function", 1, "arc tangent",
     FunctionCategory::Trigonometric, kAllModes, true, false},
    {"arcsin", 1,
     "Function arcsin(x)\r\nIf x = 1 Then\r\narcsin = 3.14159265358979 / 2\r\nExit Function\r\nEnd If\r\n"
     "If x = -1 Then\r\narcsin = -3.14159265358979 / 2\r\nExit Function\r\nEnd If\r\n"
     "arcsin = Atn(x / Sqr(-x * x + 1))\r\nEnd Function",
     2, "arc sine", FunctionCategory::Trigonometric, kAllModes, true, false},
    {"arccos", 1,
     "Function arccos(x)\r\nIf x = 1 Then\r\narccos = 0\r\nExit Function\r\nEnd If\r\n"
     "If x = -1 Then\r\narccos = 3.14159265358979\r\nExit Function\r\nEnd If\r\n"
     "arccos = (Atn(-x / Sqr(-x * x + 1)) + 3.14159265358979 / 2)\r\nEnd Function",
     2, "arc cosine", FunctionCategory::Trigonometric, kAllModes, true, false},
    {"sinh", 1, "Function sinh(x)\r\nsinh = (Exp(x) - Exp(-x)) / 2\r\nEnd Function", 3, "hyperbolic sine",
     FunctionCategory::Hyperbolic, kAllModes, false, false},
    {"cosh", 1, "Function cosh(x)\r\ncosh = (Exp(x) + Exp(-x)) / 2\r\nEnd Function", 3, "hyperbolic cosine",
     FunctionCategory::Hyperbolic, kAllModes, false, false},
    // Beyond |x| = 20 the quotient's exponentials would overflow long after tanh is 1 to the
    // last bit.
    {"tanh", 1,
     "Function tanh(x)\r\nIf x > 20 Then\r\ntanh = 1\r\nExit Function\r\nEnd If\r\n"
     "If x < -20 Then\r\ntanh = -1\r\nExit Function\r\nEnd If\r\n"
     "tanh = (Exp(2 * x) - 1) / (Exp(2 * x) + 1)\r\nEnd Function",
     3, "hyperbolic tangent", FunctionCategory::Hyperbolic, kAllModes, false, true},
    {"sqr", 1, "", 0, "square root", FunctionCategory::Power, kAllModes, true, false},
    {"int", 1, "", 0, "greatest whole number not above x", FunctionCategory::Rounding, kAllModes, true, false},
    {"abs", 1, "", 0, "absolute value", FunctionCategory::Sign, kAllModes, true, false},
    {"sgn", 1, "", 0, "sign: -1, 0 or 1", FunctionCategory::Sign, kAllModes, false, false},
    {"round", 1, "", 0, "nearest whole number, ties to even", FunctionCategory::Rounding, kAllModes, false, false},
}};

// The row of that name, or nullptr.
constexpr const NotationFunction* FindNotationFunction(std::string_view name) {
    for (const NotationFunction& f : kNotationFunctions)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace qv
