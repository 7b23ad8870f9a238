#pragma once

// The script functions by name. A slot is created the first time a name is called from
// script code and keeps its index, so compiled code refers to functions by slot; adding a
// function whose name exists replaces the slot's program.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/script/program.h"

namespace qv::script {

// The text of a function's statements (from the end of its header line to its "End
// Function"), kept so that a call in an expression can compile the body in place, with
// constant arguments folding into it.
struct InlineBody {
    std::string text;
    std::vector<std::string> params;
    std::vector<bool> paramWritten;  // assigned or declared again in the body
};

struct ScriptFunction {
    bool defined = false;
    bool numeric = false;  // it and every function it calls run on numbers alone
    // Numeric and calling no script function: a call needs no frame of its own.
    bool inlinable = false;
    Program program;
    InlineBody body;
};

class FunctionTable {
public:
    // The slot of a defined function of that lower-case name, or -1.
    int FindDefined(std::string_view name) const;
    // The slot of that name, created undefined when new.
    int Intern(const std::string& name);
    const ScriptFunction& At(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    void Define(int slot, Program program, InlineBody body);
    // Recomputes which functions may run on the numeric evaluator; call after defining.
    void UpdateNumeric();
    // Whether a program may run on the numeric evaluator with the functions as they are.
    bool RunsNumeric(const Program& program) const;

private:
    std::vector<ScriptFunction> slots_;
    std::unordered_map<std::string, int> byName_;
};

}  // namespace qv::script
