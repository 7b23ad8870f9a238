#pragma once

// A table of values as text: its cells in the command line's digits, and the whole table as
// tab-separated lines or as CSV.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "expr/value_table.h"

namespace qv {

// The words a cell without a value shows.
inline constexpr std::string_view kUndefinedCell = "undefined";
inline constexpr std::string_view kSyntaxErrorCell = "syntax error";

// The value's standard text (at most 15 significant digits), "undefined" for a domain error,
// "syntax error" for a text that cannot be read.
std::string CellText(const TableCell& cell);
std::string ParameterText(double q);

// The table as lines of texts: the headings first (the parameter's, then the columns'), then
// one line per row.
std::vector<std::vector<std::string>> TableLines(const ValueTable& table);

// Lines of fields joined by tabs, each line ended by "\n" (what a paste into a spreadsheet reads).
std::string TabSeparated(const std::vector<std::vector<std::string>>& lines);

// RFC 4180: fields joined by ",", a field holding a comma, a quote or a line break quoted with
// its quotes doubled, each record ended by CR LF.
std::string CommaSeparated(const std::vector<std::vector<std::string>>& lines);

}  // namespace qv
