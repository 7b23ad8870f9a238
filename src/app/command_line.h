#pragma once

// The command line of the desktop program: its own options, the toolkit's options (left to the
// toolkit) and the project path. Every argument passes through here, before the toolkit starts
// (to answer --help and --version without a display, and to refuse an unknown option) and after
// (to find the project among what the toolkit left).

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

struct CommandLine {
    enum class Action { Run, Help, Version, Refused, Export };
    Action action = Action::Run;
    // The first argument that is no option, when one was given (even an empty one).
    std::optional<QString> projectArgument;
    // With Refused: the one line that says why, without the program name.
    QString error;
    // With Export: the arguments after "--export" (its own, read by ParseExportArguments).
    QStringList exportArguments;
};

// `arguments` without the program name, read in order: the first of --help (or -h), --version,
// --export (which takes the rest) or an unknown option decides. An argument starting with "-" is an option; the
// toolkit's own
// (-platform NAME, -style=NAME, ...) are passed over with their values.
CommandLine ParseCommandLine(const QStringList& arguments);

// The texts printed for the two options, and the line printed for a refused command line.
QString HelpText();
QString VersionText();
QString RefusalText(const CommandLine& line);

// The exit status of a refused command line.
constexpr int kBadUsageStatus = 2;

}  // namespace qv
