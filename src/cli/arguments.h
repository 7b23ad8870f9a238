#pragma once

// The command line of quorvanta-calc read into the command to run and its settings.

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"

namespace qv::cli {

struct Arguments {
    bool help = false;
    bool version = false;
    std::string error;                   // a usage error, empty when the line is sound
    const Command* command = nullptr;    // the command chosen (never null when sound)
    std::vector<std::string> entries;    // the command's numeric entries as typed
    PlotMode mode = PlotMode::Rectangular;
    unsigned modifiers = 0;
    std::string yText;
    std::vector<std::string> texts;      // TEXT (none with --batch)
    std::optional<std::string> from, step, rows;  // --from, --step, --rows as typed
    std::vector<std::string> parameters;          // each --param NAME=VALUE as given
};

Arguments ParseArguments(const std::vector<std::string>& args, const std::vector<Command>& commands);

}  // namespace qv::cli
