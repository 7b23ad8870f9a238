/*
 * Sorts the program's arguments into one action: run, help, version, export, or refusal.
 * ParseCommandLine walks the arguments in order and stops at the first argument that decides the
 * action. Toolkit options are recognised through kToolkitOptions by ToolkitOptionSpan and are
 * skipped together with their values. Anything else that starts with a dash is refused. The first
 * argument without a dash becomes the project argument, and any later ones are ignored. The three
 * text functions build what is printed for help, version and a refused line.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <array>

#include "dialogs/dialogs.h"

namespace qv {

namespace {

// The options every program of the toolkit takes (they may also be written with two dashes, and
// those with a value also as NAME=VALUE). The window system passes some of them, -session when
// it restores a desktop session, so they must not be refused.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
// A name that takes a value spans two arguments when written alone, and one when written as
// NAME=VALUE.
constexpr std::array kToolkitOptions{
    ToolkitOption{"platform", true},  ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true}, ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true}, ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true}, ToolkitOption{"session", true},
    ToolkitOption{"display", true},   ToolkitOption{"geometry", true},
    ToolkitOption{"style", true},     ToolkitOption{"stylesheet", true},
    ToolkitOption{"qmljsdebugger", true}, ToolkitOption{"reverse", false},
    ToolkitOption{"widgetcount", false}, ToolkitOption{"nograb", false},
    ToolkitOption{"dograb", false},   ToolkitOption{"sync", false},
};

// How many arguments a toolkit option at `argument` spans (1 or 2), or 0 when it is none.
int ToolkitOptionSpan(const QString& argument) {
    // Strips one or two leading dashes, so "-style" and "--style" both give the name "style".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    const bool valueAttached = equals >= 0;
    if (valueAttached) name.truncate(equals);
    for (const ToolkitOption& option : kToolkitOptions) {
        if (name != QLatin1String(option.name)) continue;
        // "--style=Fusion" gives 1, and "-platform xcb" gives 2. A value attached to a name that
        // takes none, such as "-sync=1", gives 0, and the argument is refused.
        if (valueAttached) return option.takesValue ? 1 : 0;
        return option.takesValue ? 2 : 1;
    }
    return 0;
}

// A lone "-" counts as an option; it then matches no name and is refused.
bool IsOption(const QString& argument) { return argument.startsWith(QLatin1Char('-')); }

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!IsOption(argument)) {
            // Only the first argument without a dash is kept; an empty argument still counts as
            // given.
            if (!line.projectArgument) line.projectArgument = argument;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (argument == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (argument == QLatin1String("--export")) {
            line.action = CommandLine::Action::Export;
            // Everything after "--export" is handed over untouched, even arguments that look like
            // options.
            line.exportArguments = arguments.mid(i + 1);
            return line;
        } else if (const int span = ToolkitOptionSpan(argument)) {
            // This skips the option's value. When a value-taking option is the last argument, i
            // simply passes the end and the loop stops.
            i += span - 1;
        } else {
            line.action = CommandLine::Action::Refused;
            // The refusal names the offending argument exactly as typed, dashes and any attached
            // value included.
            line.error = QStringLiteral("unrecognized option '%1'").arg(argument);
            return line;
        }
    }
    return line;
}

QString HelpText() {
    return QStringLiteral(
        "Usage: quorvanta [PROJECT.lvx]\n"
        "       quorvanta --export OUT PROJECT.lvx [--size WIDTHxHEIGHT] [--scale N] [--reliable]\n"
        "                 [--param NAME=VALUE]\n"
        "       quorvanta --export OUT.wav PROJECT.lvx [--slot N] [--duration S] [--param NAME=VALUE]\n"
        "A graphing calculator. Opens PROJECT.lvx when given, otherwise the last opened project.\n"
        "\n"
        "  -h, --help show this text and exit\n"
        "  --version  show the version and exit\n"
        "  --export OUT PROJECT.lvx\n"
        "             write the project's graph to OUT (.png, .svg or .pdf) without a window,\n"
        "             or one function's sound to OUT.wav\n"
        "  --size WIDTHxHEIGHT\n"
        "             the graph's size in pixels for --export (default 800x600)\n"
        "  --scale N  draw everything N times larger for --export (default 1; 2 or 4 for sharp PNGs)\n"
        "  --reliable draw the curves for --export from enclosures, as View > Reliable Curves does\n"
        "  --slot N   the function (1 to 4) a .wav export plays (default: the first enabled)\n"
        "  --duration S\n"
        "             the seconds a .wav export takes for the whole curve, 0.5 to 60 (default 3)\n"
        "  --param NAME=VALUE\n"
        "             another value for the project's parameter NAME for --export (repeatable)\n");
}

QString VersionText() {
    // The product name, a space, the version set on the application, and a newline.
    return ProductName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
}

QString RefusalText(const CommandLine& line) {
    // Wraps the stored error in the program name and a pointer to --help.
    return QStringLiteral("quorvanta: %1; try 'quorvanta --help'\n").arg(line.error);
}

}  // namespace qv
