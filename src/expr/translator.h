#pragma once

// Rewrites the compact function notation into script expressions by text rules alone.
// Every comparison is case-sensitive; "x" stays the variable placeholder.

#include <string>
#include <string_view>

#include "expr/plot_mode.h"

namespace qv {

std::string TranslateFunctionText(std::string_view text, PlotMode mode);
std::string TranslateNumberText(std::string_view text);
std::string MapVariableLetter(std::string_view text, PlotMode mode);
std::string InsertProductsAround(std::string_view text, std::string_view identifier);
std::string InsertAdjacencyProducts(std::string_view text);

// The text rule the function rows apply to their boxes: the mode's upper-case letter
// ("X", "A", "T") becomes lower case; other modes leave the text as it is.
std::string NormalizeVariableCase(std::string_view text, PlotMode mode);

}  // namespace qv
