#pragma once

// The names of a script function's body while it is compiled: its parameters, result and
// locals by frame slot, and parameters that a call compiled in place bound to constants.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::script {

struct Scope {
    std::string name;
    int resultSlot = 0;
    int frameSize = 0;
    std::unordered_map<std::string, int> locals;
    std::unordered_map<std::string, double> constants;  // parameters bound to constants
    std::vector<std::size_t> exitJumps;
    std::vector<std::string> params;
    std::vector<bool> paramWritten;
};

}  // namespace qv::script
