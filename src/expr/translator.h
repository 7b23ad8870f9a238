#pragma once

// Rewrites the compact function notation into script expressions by text rules alone.
// Every comparison is case-sensitive; "x" stays the variable placeholder.

#include <span>
#include <string>
#include <string_view>

#include "expr/plot_mode.h"

namespace qv {

std::string TranslateFunctionText(std::string_view text, PlotMode mode);

// The same with named parameters defined: each name is one atom, as "pi" is ("2ksin(x)" is
// 2*k*sin(x), "kx" is k*x), and stands in the result as the mark of its index (a byte 1 to 8),
// which the engine compiles as a value bound later. A function's name before "(" wins over a
// parameter's name ("sin(" with a parameter "s"); the longer of two names that start at one
// place wins. Without names, or for a text that holds such bytes itself, it is the translation
// above.
std::string TranslateFunctionText(std::string_view text, PlotMode mode, std::span<const std::string> parameters);

// Whether a text holds a parameter's mark.
bool HoldsParameterMarks(std::string_view text);

// The translation with every parameter's mark written as "(" value ")" (the value's standard
// text): the meaning of the marked translation at those values.
std::string WriteParameterValues(std::string_view translated, std::span<const double> values);
std::string TranslateNumberText(std::string_view text);
// A numeric entry with named parameters as atoms, marked as TranslateFunctionText marks them.
std::string TranslateNumberText(std::string_view text, std::span<const std::string> parameters);
std::string MapVariableLetter(std::string_view text, PlotMode mode);
std::string InsertProductsAround(std::string_view text, std::string_view identifier);
std::string InsertAdjacencyProducts(std::string_view text);

// The text rule the function rows apply to their boxes: the mode's upper-case letter
// ("X", "A", "T") becomes lower case; other modes leave the text as it is.
std::string NormalizeVariableCase(std::string_view text, PlotMode mode);

}  // namespace qv
