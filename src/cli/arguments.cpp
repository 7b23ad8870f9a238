/*
 * Parses command-line words into Arguments against a table of commands. ArgumentReader walks the
 * words once, and an option takes its values from the words that follow it. The first error, help
 * or version ends the walk. After that, a run that named no command takes the command whose option
 * is empty, and CheckCombination rejects modifiers the command does not accept and counts the free
 * texts.
 */
#include "cli/arguments.h"

#include <array>
#include <string_view>

namespace qv::cli {

namespace {

struct ModifierName {
    std::string_view option;
    Modifier modifier;
};

// Options that take no value, each setting one modifier bit.
constexpr std::array kFlagModifiers = {
    ModifierName{"--raw", kRawModifier},
    ModifierName{"--number", kNumberModifier},
    ModifierName{"--batch", kBatchModifier},
    ModifierName{"--precise", kPreciseModifier},
    ModifierName{"--csv", kCsvModifier},
};

const Command* FindCommand(const std::vector<Command>& commands, std::string_view option) {
    for (const Command& command : commands) {
        if (command.option == option) return &command;
    }
    return nullptr;
}

const ModifierName* FindFlag(std::string_view option) {
    for (const ModifierName& flag : kFlagModifiers) {
        if (flag.option == option) return &flag;
    }
    return nullptr;
}

// Gives the option to name in an error message. The range bit is shared by three options, so all
// three are named.
std::string_view ModifierOption(Modifier modifier) {
    if (modifier == kModeModifier) return "--mode";
    if (modifier == kYTextModifier) return "--y";
    if (modifier == kRangeModifier) return "--from, --step and --rows";
    for (const ModifierName& flag : kFlagModifiers) {
        if (flag.modifier == modifier) return flag.option;
    }
    return "";
}

std::string CommandName(const Command& command) {
    // The command with an empty option is the default one and has no option to quote.
    return command.option.empty() ? std::string("a numeric entry") : std::string(command.option);
}

// Reads the words one by one; the first error found is kept.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string>& args, const std::vector<Command>& commands)
        : args_(args), commands_(commands) {}

    Arguments Read() {
        // An error, help or version stops the reading of words, so any words after it are not
        // checked.
        while (next_ < args_.size() && result_.error.empty() && !result_.help && !result_.version) {
            ReadWord(args_[next_++]);
        }
        if (result_.help || result_.version || !result_.error.empty()) return result_;
        // No command named: the one with an empty option is used.
        if (result_.command == nullptr) result_.command = FindCommand(commands_, "");
        CheckCombination();
        return result_;
    }

private:
    void ReadWord(const std::string& word) {
        if (word == "--help" || word == "-h") {
            result_.help = true;
        } else if (word == "--version") {
            result_.version = true;
        } else if (word == "--") {
            while (next_ < args_.size()) result_.texts.push_back(args_[next_++]);
        } else if (word == "--mode") {
            ReadMode();
        } else if (word == "--y") {
            ReadYText();
        } else if (word == "--from") {
            ReadRangeEntry(word, "A", result_.from);
        } else if (word == "--step") {
            ReadRangeEntry(word, "S", result_.step);
        } else if (word == "--rows") {
            ReadRangeEntry(word, "N", result_.rows);
        } else if (word == "--param") {
            ReadParameter();
        } else if (const ModifierName* flag = FindFlag(word)) {
            result_.modifiers |= flag->modifier;
        } else if (const Command* command = FindCommand(commands_, word); command && !word.empty()) {
            ReadCommand(*command);
        } else if (word.rfind("--", 0) == 0) {
            result_.error = "unknown option " + word;
        } else {
            result_.texts.push_back(word);
        }
    }

    void ReadMode() {
        if (next_ == args_.size()) {
            result_.error = "--mode needs 1, 2 or 3";
            return;
        }
        const std::string& value = args_[next_++];
        if (value != "1" && value != "2" && value != "3") {
            result_.error = "--mode needs 1, 2 or 3, not " + value;
            return;
        }
        // The check above leaves one digit from 1 to 3, so subtracting '0' gives 1, 2 or 3.
        result_.mode = PlotModeFromNumber(value[0] - '0');
        result_.modifiers |= kModeModifier;
    }

    void ReadYText() {
        if (next_ == args_.size()) {
            result_.error = "--y needs YTEXT";
            return;
        }
        result_.yText = args_[next_++];
        result_.modifiers |= kYTextModifier;
    }

    void ReadRangeEntry(const std::string& option, std::string_view name, std::optional<std::string>& entry) {
        if (next_ == args_.size()) {
            result_.error = option + " needs " + std::string(name);
            return;
        }
        // A repeated option overwrites its entry, so "--from 1 --from 2" keeps 2. All three
        // options set the same bit.
        entry = args_[next_++];
        result_.modifiers |= kRangeModifier;
    }

    void ReadParameter() {
        if (next_ == args_.size()) {
            result_.error = "--param needs NAME=VALUE";
            return;
        }
        // Collected in order and no modifier bit is set, so no command rejects --param.
        result_.parameters.push_back(args_[next_++]);
    }

    void ReadCommand(const Command& command) {
        // Only one command per run; the message names both, the default one as "a numeric entry".
        if (result_.command != nullptr) {
            result_.error = CommandName(*result_.command) + " and " + std::string(command.option) +
                            " cannot be combined";
            return;
        }
        result_.command = &command;
        // The command's own values come from the next words, one for each name. The first name
        // without a word is reported.
        for (std::string_view name : command.argumentNames) {
            if (next_ == args_.size()) {
                result_.error = std::string(command.option) + " needs " + std::string(name);
                return;
            }
            result_.entries.push_back(args_[next_++]);
        }
    }

    void CheckCombination() {
        const Command& command = *result_.command;
        // The first modifier in this list that the command refuses is the one reported.
        for (Modifier m : {kModeModifier, kRawModifier, kNumberModifier, kBatchModifier, kPreciseModifier,
                           kYTextModifier, kRangeModifier, kCsvModifier}) {
            if ((result_.modifiers & m) != 0 && (command.modifiers & m) == 0) {
                result_.error = std::string(ModifierOption(m)) + " cannot be used with " + CommandName(command);
                return;
            }
        }
        const bool batch = (result_.modifiers & kBatchModifier) != 0;
        // At most one of the checks below applies. Batch forbids texts. Otherwise at least one
        // text is needed, and exactly one or two depending on secondTextName.
        if (batch && !result_.texts.empty()) result_.error = "--batch reads TEXT from standard input, not from the command line";
        if (!batch && result_.texts.empty()) result_.error = std::string(command.textName) + " is missing";
        // An empty secondTextName means exactly one text; for example, two words then give "only
        // one TEXT is allowed (quote it)".
        const std::size_t texts = command.secondTextName.empty() ? 1 : 2;
        if (!batch && !result_.texts.empty() && result_.texts.size() < texts) {
            result_.error = std::string(command.option) + " needs " + std::string(command.secondTextName);
        }
        if (!batch && result_.texts.size() > texts) {
            result_.error = texts == 1 ? "only one " + std::string(command.textName) + " is allowed (quote it)"
                                       : "too many TEXTs (quote each)";
        }
    }

    const std::vector<std::string>& args_;
    const std::vector<Command>& commands_;
    std::size_t next_ = 0;
    Arguments result_;
};

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& args, const std::vector<Command>& commands) {
    // The result's command points into `commands`, so that vector must outlive the returned
    // Arguments.
    return ArgumentReader(args, commands).Read();
}

}  // namespace qv::cli
