#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace qv::cli {

// The --help page, with one usage line per command.
std::string HelpText(const std::vector<Command>& commands);

}  // namespace qv::cli
