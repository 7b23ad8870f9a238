#pragma once

// The built-in functions: looked up by lower-case name at compile time, called by id.

#include <string_view>

namespace qv::script {

struct BuiltinInfo {
    int id;
    int minArgs;
    int maxArgs;
    bool returnsBoolean;
};

// The built-in of that lower-case name, or nullptr.
const BuiltinInfo* FindBuiltin(std::string_view lowerName);

// Whether built-in `id` gives a Boolean (its number is then -1 or 0).
bool BuiltinReturnsBoolean(int id);

// Calls built-in `id` on numeric arguments; 0 or an error number.
int CallBuiltin(int id, const double* args, int argc, double& out);

}  // namespace qv::script
