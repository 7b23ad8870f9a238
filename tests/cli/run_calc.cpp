/*
 * Runs the built quorvanta-calc at QV_CALC_PATH as a child process through posix_spawn and returns
 * its exit code, standard output and standard error as a CalcRun. RunCalc writes the input to a
 * file in a temporary folder and builds a null-terminated argv from copies of the arguments. It
 * redirects the three standard streams to files in that folder, waits through WaitFor, then reads
 * the files back. WaitFor can kill a child that runs too long. ExpectRuns loops RunCalc over a
 * table of cases and compares each run's output and exit code.
 */
#include "run_calc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"

namespace qv::testing {

namespace {

// The child's wait status; a child still running after `killAfterSeconds` is killed first.
int WaitFor(pid_t pid, int killAfterSeconds) {
    int status = 0;
    // Zero or less means no time limit: block until the child ends.
    if (killAfterSeconds <= 0) {
        waitpid(pid, &status, 0);
        return status;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(killAfterSeconds);
    // With WNOHANG, waitpid returns 0 while the child still runs, so this polls every 10 ms until
    // it returns something else.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            // The blocking waitpid after SIGKILL reaps the child, so its status shows a signal and
            // RunCalc turns it into exit code -1.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

}  // namespace

CalcRun RunCalc(const std::vector<std::string>& args, const std::string& input, const std::string& outputPath,
                int killAfterSeconds) {
    TempFolder folder;
    std::ofstream(folder.file("in"), std::ios::binary) << input;

    std::vector<char*> argv;
    std::string program = QV_CALC_PATH;
    // argv holds pointers into program and copies, so both must live until posix_spawn returns;
    // non-const data() is what gives the char* the call needs.
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) argv.push_back(arg.data());
    // posix_spawn needs argv to end with a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, folder.file("in").c_str(), O_RDONLY, 0);
    // When the caller names an output path, standard output goes there and is not read back below.
    const std::string out = outputPath.empty() ? folder.file("out") : outputPath;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, folder.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    CalcRun run;
    // If the spawn fails, exitCode keeps its default of -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        const int status = WaitFor(pid, killAfterSeconds);
        // A child ended by a signal, including the kill in WaitFor, has no exit status and reports
        // -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (outputPath.empty()) run.out = ReadBytes(folder.file("out"));
    run.err = ReadBytes(folder.file("err"));
    return run;
}

void ExpectRuns(const std::vector<CalcCase>& cases, const std::string& input) {
    for (const CalcCase& c : cases) {
        std::string shown;
        // Each argument is quoted so a failure shows the exact command line, empty arguments
        // included.
        for (const auto& a : c.args) shown += " '" + a + "'";
        const auto run = RunCalc(c.args, input);
        EXPECT_EQ(run.out, c.out) << shown;
        EXPECT_EQ(run.exitCode, c.exitCode) << shown << "\n" << run.err;
    }
}

}  // namespace qv::testing
