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

CalcRun RunCalc(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace qv::testing
