#pragma once

// Runs the built quorvanta-calc with arguments and standard input, as a user's shell would.

#include <string>
#include <vector>

namespace qv::testing {

struct CalcRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Standard output goes to `outputPath` when one is given (its content is then not read back).
// A run still going after `killAfterSeconds` (when above 0) is killed and has exit code -1: a
// guard for runs that would otherwise never end, not a measure of speed.
CalcRun RunCalc(const std::vector<std::string>& args, const std::string& input = "", const std::string& outputPath = "",
                int killAfterSeconds = 0);

// One run's arguments and what it must print and return.
struct CalcCase {
    std::vector<std::string> args;
    std::string out;
    int exitCode;
};

// Runs each case with the same standard input; a failure names the arguments.
void ExpectRuns(const std::vector<CalcCase>& cases, const std::string& input = "");

}  // namespace qv::testing
