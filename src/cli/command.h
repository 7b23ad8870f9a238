#pragma once

// What a quorvanta-calc command is: its option word, the numeric entries that follow it, the
// modifiers it accepts, and what it does with one TEXT.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/evaluator.h"
#include "expr/translator.h"

namespace qv::cli {

// Modifier options, as bits of the set a command accepts.
enum Modifier : unsigned {
    kModeModifier = 1u << 0,     // --mode 1|2|3
    kRawModifier = 1u << 1,      // --raw
    kNumberModifier = 1u << 2,   // --number
    kBatchModifier = 1u << 3,    // --batch
    kPreciseModifier = 1u << 4,  // --precise
    kYTextModifier = 1u << 5,    // --y YTEXT
    kRangeModifier = 1u << 6,    // --from A, --step S, --rows N (any of them)
    kCsvModifier = 1u << 7,      // --csv
};

struct Invocation {
    std::vector<double> numbers;  // the command's numeric entries, already evaluated
    PlotMode mode = PlotMode::Rectangular;
    unsigned modifiers = 0;  // the modifiers given
    std::string yText;       // the Y(t) text of a parametric slot (--y)
    std::string secondText;  // the TEXT after TEXT, for a command that takes two
    std::string firstText;   // the TEXT of the command line; empty with --batch
    // --from, --step and --rows, evaluated; nothing where the option was not given.
    std::optional<double> from, step, rows;
    std::vector<Parameter> parameters;  // --param: the values every TEXT and entry reads

    bool Has(Modifier m) const { return (modifiers & m) != 0; }
};

struct CalcContext {
    const Invocation& invocation;
    Evaluator& evaluator;
    std::ostream& out;
};

// Handles one TEXT and prints its lines; false when an evaluation failed.
using RunText = bool (*)(CalcContext& context, std::string_view text);

// The reason the command's numeric entries cannot be used, or empty when they can.
using CheckNumbers = std::string (*)(const Invocation& invocation);

struct Command {
    std::string_view option;                       // empty for the command without an option
    std::vector<std::string_view> argumentNames;   // numeric entries after the option
    unsigned modifiers = 0;                        // the modifiers it accepts
    std::string_view summary;                      // its line in --help
    RunText run = nullptr;
    CheckNumbers check = nullptr;                  // none: every value will do
    std::string_view secondTextName = {};          // a second TEXT after the first; empty: one TEXT
    std::string_view textName = "TEXT";            // what the command's TEXT is (PROJECT: a file)
};

}  // namespace qv::cli
