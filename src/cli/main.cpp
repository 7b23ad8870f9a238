/*
 * Routes standard output through an OutputSink, parses the arguments, sets the parameters,
 * evaluates the entries and options, and runs the command's check. The command then runs once on
 * TEXT, or once per input line with --batch. The exit status is decided in two steps: Run returns
 * 0, 1 or 2, and FlushOutput replaces that with 3 whenever a write failed.
 */
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/function_value.h"
#include "cli/help.h"
#include "cli/output_sink.h"

namespace {

using namespace qv::cli;

constexpr int kSuccess = 0;
constexpr int kEvaluationFailed = 1;
constexpr int kBadUsage = 2;
constexpr int kOutputFailed = 3;

int ReportUsageError(const std::string& message) {
    std::cerr << "quorvanta-calc: " << message << "\nTry 'quorvanta-calc --help'.\n";
    return kBadUsage;
}

std::vector<double> EvaluateEntries(qv::Evaluator& evaluator, const std::vector<std::string>& entries) {
    std::vector<double> numbers;
    for (const std::string& entry : entries)
        numbers.push_back(qv::Settled(evaluator.engine().Evaluate(NumberExpression(evaluator, entry))).value);
    return numbers;
}

std::optional<double> EvaluateOption(qv::Evaluator& evaluator, const std::optional<std::string>& entry) {
    // An absent option stays nullopt, so a command can tell "not given" apart from 0.
    if (!entry) return std::nullopt;
    return evaluator.EvaluateNumber(*entry);
}

// Every line is one TEXT; a failure is printed in its place and the run goes on.
bool RunBatch(CalcContext& context, const Command& command) {
    bool allOk = true;
    std::string line;
    // Once the output is lost, reading on would only compute what nobody can see.
    while (std::cout && std::getline(std::cin, line)) {
        // Drops a trailing carriage return, so lines from CRLF files evaluate the same as LF
        // lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The run comes before && so every line is still run after a failure; the reverse order
        // would short-circuit and skip the remaining lines.
        allOk = command.run(context, line) && allOk;
    }
    return allOk;
}

int Run(const std::vector<std::string>& args) {
    const std::vector<Command> commands = AllCommands();
    const Arguments arguments = ParseArguments(args, commands);
    // Help and version are checked before the usage error, so they win even on an otherwise bad
    // command line.
    if (arguments.help) {
        std::cout << HelpText(commands);
        return kSuccess;
    }
    if (arguments.version) {
        std::cout << "quorvanta-calc (Quorvanta) " QV_VERSION "\n";
        return kSuccess;
    }
    if (!arguments.error.empty()) return ReportUsageError(arguments.error);

    const Command& command = *arguments.command;
    qv::Evaluator evaluator;
    // Must come before the entries and options are evaluated, because both read the parameters
    // written into the evaluator.
    if (const std::string problem = SetParameters(evaluator, arguments.parameters); !problem.empty())
        return ReportUsageError(problem);
    Invocation invocation;
    invocation.numbers = EvaluateEntries(evaluator, arguments.entries);
    invocation.mode = arguments.mode;
    invocation.modifiers = arguments.modifiers;
    invocation.yText = arguments.yText;
    if (!arguments.texts.empty()) invocation.firstText = arguments.texts.front();
    if (arguments.texts.size() > 1) invocation.secondText = arguments.texts[1];
    invocation.from = EvaluateOption(evaluator, arguments.from);
    invocation.step = EvaluateOption(evaluator, arguments.step);
    invocation.rows = EvaluateOption(evaluator, arguments.rows);
    invocation.parameters = evaluator.parameters();
    // The check sees the evaluated numbers, so a bad entry is reported as usage (status 2) before
    // any output is written.
    if (command.check != nullptr) {
        const std::string problem = command.check(invocation);
        if (!problem.empty()) return ReportUsageError(problem);
    }
    CalcContext context{invocation, evaluator, std::cout};
    const bool ok = invocation.Has(kBatchModifier) ? RunBatch(context, command)
                                                   : command.run(context, arguments.texts.front());
    return ok ? kSuccess : kEvaluationFailed;
}

// A result that never arrived must not end as a success.
int FlushOutput(OutputSink& sink, int status) {
    // Flushing makes the sink drain its last buffered bytes, so a write error is recorded before
    // it is tested.
    std::cout.flush();
    if (sink.error() == 0) return status;
    std::cerr << "quorvanta-calc: write error: " << std::strerror(sink.error()) << "\n";
    return kOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    OutputSink sink(STDOUT_FILENO);
    // The old buffer is kept so it can be put back before main returns, because the sink is a
    // local object while std::cout outlives it.
    std::streambuf* const standard = std::cout.rdbuf(&sink);
    const int status = FlushOutput(sink, Run(std::vector<std::string>(argv + 1, argv + argc)));
    std::cout.rdbuf(standard);
    return status;
}
