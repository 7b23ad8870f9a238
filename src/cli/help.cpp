/*
 * Builds the --help page from four parts in order: a fixed introduction, one line per notation
 * function generated from kNotationFunctions, two lines per command in the order given, and a
 * fixed options text. The function and command lines come from the tables, so they follow any
 * change there. The introduction and the options text are written by hand.
 */
#include "cli/help.h"

#include <algorithm>

#include "expr/notation_functions.h"

namespace qv::cli {

namespace {

// The usage line is built from the program name, [options], the option word if there is one, the
// entry names, and then the text slot or slots. For example, --at gives "  quorvanta-calc
// [options] --at Q TEXT" and --intersect gives "... --intersect L R TEXT1 TEXT2".
std::string UsageLine(const Command& command) {
    std::string line = "  quorvanta-calc [options]";
    if (!command.option.empty()) line += " " + std::string(command.option);
    for (std::string_view name : command.argumentNames) line += " " + std::string(name);
    if (command.secondTextName.empty()) return line + " " + std::string(command.textName);
    // When a command takes a second text, the first one is always written TEXT1, whatever its
    // textName is.
    return line + " TEXT1 " + std::string(command.secondTextName);
}

constexpr std::string_view kIntroduction =
    "quorvanta-calc - the Quorvanta calculator on the command line\n"
    "\n"
    "TEXT is written in the notation of the function boxes: implicit products (2x, xsin(x),\n"
    "(x+1)(x-1)), the constants e and pi, % for the remainder, and the functions below.\n"
    "Upper-case letters are not variables. A lower-case e is always the constant, so exponents\n"
    "take an upper-case E (2E-5) and names holding e, x or pi are split (write e^x, not exp(x)).\n";

// One line for each function of the notation: its call and what it gives.
std::string FunctionLines() {
    std::string text = "\nFunctions:\n";
    for (const NotationFunction& f : kNotationFunctions) {
        std::string call = "  " + std::string(f.name) + (f.arity == 2 ? "(n,x)" : "(x)");
        // Pads the call to at least 14 columns so the descriptions line up, and always leaves at
        // least one space. An 8-character call gets 6 spaces; a call of 14 or more characters gets
        // exactly one.
        call.resize(std::max<std::size_t>(call.size() + 1, 14), ' ');
        text += call + std::string(f.description);
        // Only functions limited to rectangular mode get this note.
        if (f.modes == kRectangularOnly) text += " (not with --mode 2 or 3)";
        text += "\n";
    }
    // The part ends with the Usage heading, so HelpText can append the command lines straight
    // after it.
    return text + "\nUsage:\n";
}

// The exit statuses listed here have to match kSuccess through kOutputFailed in main.cpp; nothing
// links the two, so a change in one must be copied by hand.
constexpr std::string_view kOptions =
    "\n"
    "Options:\n"
    "  --mode 1|2|3  variable letter of TEXT: 1 x (default), 2 a (polar), 3 t (parametric)\n"
    "  --raw         TEXT is a script expression, evaluated as it stands (x is the variable)\n"
    "  --number      with --translate: translate TEXT as a numeric entry\n"
    "  --batch       read one TEXT per line from standard input, print one line for each\n"
    "  --y YTEXT     with --mode 3: the Y(t) text of the slot (TEXT is X(t))\n"
    "  --precise     print values with up to 17 significant digits (exact round trip)\n"
    "  --from A      with --table-of: the first parameter of the table\n"
    "  --step S      with --table-of: the step between rows (not 0; below 0 counts down)\n"
    "  --rows N      with --table-of: the number of rows, 1 to 100000\n"
    "  --csv         with --table-of: print the table as CSV (RFC 4180) instead of tabs\n"
    "  --param NAME=VALUE  a named parameter every TEXT and entry reads (k=2; up to 8, repeat\n"
    "                the option); a function's name before \"(\" wins over a parameter's\n"
    "  --help        show this page\n"
    "  --version     show the version and exit\n"
    "  --            every word after it is TEXT (for a TEXT that starts with --)\n"
    "\n"
    "Q, FROM, TO, STEP, A, B, L, R, S and N are numeric entries like TEXT itself (pi/2 is allowed);\n"
    "an entry that cannot be evaluated counts as 0. Values are printed with at most 15\n"
    "significant digits.\n"
    "A failed evaluation prints \"error N\" (N the script error number), followed for a syntax\n"
    "error by its message, for instance \"error 1006 Syntax Error - Expected ')'\".\n"
    "\n"
    "Exit status: 0 on success, 1 when an evaluation failed or a search found nothing (in a\n"
    "table or a batch: any of them; the run still goes on to the end), 2 on bad usage or a\n"
    "PROJECT that cannot be read, 3 when the output could not be written (a full disk, for\n"
    "instance); the reason goes to standard error.\n";

}  // namespace

// Each command gets its usage line, then its summary indented by six spaces. A summary that
// contains "\n      ", such as --intersect's, continues at that same indentation.
std::string HelpText(const std::vector<Command>& commands) {
    std::string text = std::string(kIntroduction) + FunctionLines();
    for (const Command& command : commands) {
        text += UsageLine(command) + "\n      " + std::string(command.summary) + "\n";
    }
    return text + std::string(kOptions);
}

}  // namespace qv::cli
