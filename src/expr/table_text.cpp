/*
 * Turns a computed value table into text. TableLines builds a grid of strings: a headings line,
 * then one line per row holding the parameter's text and each cell's text. TabSeparated and
 * CommaSeparated both join that grid through Joined and differ only in separator, line ending and
 * per-field transform.
 */
#include "expr/table_text.h"

#include "expr/number_text.h"

namespace qv {

namespace {

// A field without a comma, quote, CR or LF passes unchanged. Any other field is wrapped in quotes
// with each quote doubled, so a"b,c becomes "a""b,c".
std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The separator goes only between fields, but `end` follows every line, including the last. An
// empty line yields just `end`.
std::string Joined(const std::vector<std::vector<std::string>>& lines, char separator, std::string_view end,
                   std::string (*field)(const std::string&)) {
    std::string text;
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) text += separator;
            text += field(line[i]);
        }
        text += end;
    }
    return text;
}

std::string AsItStands(const std::string& field) { return field; }

}  // namespace

// Syntax leaves the switch to reach the shared final return, as would any value outside the three
// listed.
std::string CellText(const TableCell& cell) {
    switch (cell.error) {
        case ErrorClass::None:
            return StandardText(cell.value);
        case ErrorClass::Domain:
            return std::string(kUndefinedCell);
        case ErrorClass::Syntax:
            break;
    }
    return std::string(kSyntaxErrorCell);
}

std::string ParameterText(double q) { return StandardText(q); }

std::vector<std::vector<std::string>> TableLines(const ValueTable& table) {
    std::vector<std::vector<std::string>> lines;
    // One line per row plus one for the headings.
    lines.reserve(table.rowCount() + 1);
    std::vector<std::string>& headings = lines.emplace_back();
    headings.push_back(table.parameterHeading);
    for (const TableColumn& column : table.columns) headings.push_back(column.heading);
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        std::vector<std::string>& line = lines.emplace_back();
        line.reserve(table.columnCount() + 1);
        line.push_back(ParameterText(table.parameters[row]));
        for (std::size_t c = 0; c < table.columnCount(); ++c) line.push_back(CellText(table.cell(row, c)));
    }
    return lines;
}

std::string TabSeparated(const std::vector<std::vector<std::string>>& lines) {
    return Joined(lines, '\t', "\n", AsItStands);
}

std::string CommaSeparated(const std::vector<std::vector<std::string>>& lines) {
    return Joined(lines, ',', "\r\n", CsvField);
}

}  // namespace qv
