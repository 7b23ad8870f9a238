#pragma once

// Every command of quorvanta-calc. A new command lives in its own file and is added with one
// line to AllCommands().

#include <vector>

#include "cli/command.h"

namespace qv::cli {

Command ValueCommand();
Command AtCommand();
Command IntervalCommand();
Command TableCommand();
Command TableOfCommand();
Command TranslateCommand();
Command SampleCommand();
Command SlopeCommand();
Command IntegrateCommand();
Command AreaCommand();
Command PolarAreaCommand();
Command LengthCommand();
Command ZeroCommand();
Command MinimumCommand();
Command MaximumCommand();
Command IntersectCommand();

std::vector<Command> AllCommands();

}  // namespace qv::cli
