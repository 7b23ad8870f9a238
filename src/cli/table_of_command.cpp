/*
 * Implements --table-of PROJECT. It reads a saved project file, applies any --param overrides to
 * the project's parameters, loads every function slot and works out the table range. It then
 * prints the value table the window shows, tab- or comma-separated. ReadProjectTable serves both
 * the check before the run and the run itself, so an unreadable project or a bad range is reported
 * as a usage problem before anything is printed. The run fails when any cell of the computed table
 * holds an error.
 */
#include <iostream>
#include <optional>

#include "cli/commands.h"
#include "document/document_schema.h"
#include "document/file_kind.h"
#include "document/ini_file.h"
#include "document/parameter_document.h"
#include "document/slot_document.h"
#include "expr/number_text.h"
#include "expr/table_text.h"
#include "expr/value_table.h"

namespace qv::cli {

namespace {

namespace wf = working_file;

// Everything the table computation needs from a project: one FunctionSlot per slot index and the
// range taken from the options or the defaults.
struct ProjectTable {
    std::array<FunctionSlot, kSlotCount> slots;
    TypedTableRange range;
};

// The project's parameters, each --param given its value; false when --param names a parameter
// the project does not have.
bool ApplyProjectParameters(const IniFile& file, const Invocation& invocation, Evaluator& evaluator,
                            std::string& problem) {
    // Starts from the project's stored parameter values; the overrides change this copy before it
    // is handed to the evaluator.
    std::vector<Parameter> parameters = ReadParameters(file).parameters;
    for (const Parameter& given : invocation.parameters) {
        // A --param naming an unknown parameter stops the read, with a message naming both the
        // parameter and the project path.
        const std::optional<std::size_t> at = FindParameter(parameters, given.name);
        if (!at) {
            problem =
                "--param " + given.name + ": " + invocation.firstText + " has no parameter \"" + given.name + "\"";
            return false;
        }
        // A parameter given twice takes the later value, since each override simply overwrites the
        // earlier one.
        parameters[*at].value = given.value;
    }
    // Set before the slots are read, so the evaluator passed to ReadFunctionSlot already holds the
    // overridden values.
    evaluator.SetParameters(std::move(parameters));
    return true;
}

// The project's slots and the range asked for, each of --from, --step and --rows not given taking
// the value the window's table starts with.
std::optional<ProjectTable> ReadProjectTable(const Invocation& invocation, Evaluator& evaluator, std::string& problem) {
    // A refused read carries its reason, which becomes part of the problem text.
    const DocumentBytes bytes = ReadDocumentBytes(invocation.firstText);
    if (!bytes.bytes) {
        problem = "cannot read " + invocation.firstText + ": " + bytes.refusal;
        return std::nullopt;
    }
    const IniFile file = IniFile::FromBytes(invocation.firstText, *bytes.bytes);
    if (!ApplyProjectParameters(file, invocation, evaluator, problem)) return std::nullopt;
    ProjectTable table;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        table.slots[static_cast<std::size_t>(slot)] = ReadFunctionSlot(file, slot, evaluator);
    }
    // The default range is derived from the slots and from the project's x minimum and maximum,
    // each read as the leading number of its stored text.
    const TableRange start = DefaultTableRange(table.slots, ReadLeadingNumber(file.readText(wf::kXmin)),
                                               ReadLeadingNumber(file.readText(wf::kXmax)));
    // Each option given replaces only its own part of the default; for example, --rows 5 alone
    // keeps the default from and step.
    table.range = ReadTableRange(invocation.from.value_or(start.from), invocation.step.value_or(start.step),
                                 invocation.rows.value_or(start.rows));
    // A non-empty problem from ReadTableRange means the range yields no table, so the read is
    // refused.
    if (!table.range.problem.empty()) {
        problem = table.range.problem;
        return std::nullopt;
    }
    return table;
}

// True only when no cell carries an error class; an empty table counts as all defined.
bool AllDefined(const ValueTable& table) {
    for (const TableCell& cell : table.cells) {
        if (cell.error != ErrorClass::None) return false;
    }
    return true;
}

bool PrintProjectTable(CalcContext& context, std::string_view) {
    std::string problem;
    const std::optional<ProjectTable> project = ReadProjectTable(context.invocation, context.evaluator, problem);
    if (!project) return false;  // refused by the check before the run
    const ValueTable table = ComputeValueTable(project->slots, project->range.range, context.evaluator);
    const auto lines = TableLines(table);
    // --csv selects comma separation; otherwise the columns are tab-separated.
    context.out << (context.invocation.Has(kCsvModifier) ? CommaSeparated(lines) : TabSeparated(lines));
    return AllDefined(table);
}

// A project that cannot be read, or a range that gives no table, is a usage error: nothing is
// printed.
std::string CheckProject(const Invocation& invocation) {
    // A fresh evaluator is used, so the parameters the check sets never reach the run's evaluator.
    Evaluator evaluator;
    std::string problem;
    // Only the problem text matters here; the table read is discarded, and the run reads the
    // project again itself.
    ReadProjectTable(invocation, evaluator, problem);
    return problem;
}

}  // namespace

// Takes no numeric arguments and accepts the range and --csv modifiers. CheckProject runs before
// PrintProjectTable.
Command TableOfCommand() {
    return {"--table-of",
            {},
            kRangeModifier | kCsvModifier,
            "the table of values of the project's enabled functions, as the window's Table of Values\n"
            "      shows it: a heading line, then the parameter and each column's value per row; the range\n"
            "      is the window's first one unless --from A, --step S or --rows N say otherwise",
            PrintProjectTable,
            CheckProject,
            {},
            "PROJECT"};
}

}  // namespace qv::cli
