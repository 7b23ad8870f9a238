/*
 * Gathers every command into one list, which main passes to both ParseArguments and HelpText. The
 * order here is the order of the usage lines in --help.
 */
#include "cli/commands.h"

namespace qv::cli {

std::vector<Command> AllCommands() {
    return {
        ValueCommand(),
        AtCommand(),
        TableCommand(),
        TableOfCommand(),
        TranslateCommand(),
        SampleCommand(),
        SlopeCommand(),
        IntegrateCommand(),
        AreaCommand(),
        PolarAreaCommand(),
        LengthCommand(),
        ZeroCommand(),
        MinimumCommand(),
        MaximumCommand(),
        IntersectCommand(),
        IntervalCommand(),
    };
}

}  // namespace qv::cli
