#include "expr/script/function_table.h"

namespace qv::script {

int FunctionTable::FindDefined(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it != byName_.end() && At(it->second).defined ? it->second : -1;
}

int FunctionTable::Intern(const std::string& name) {
    const auto [it, added] = byName_.try_emplace(name, static_cast<int>(slots_.size()));
    if (added) slots_.emplace_back();
    return it->second;
}

void FunctionTable::Define(int slot, Program program, InlineBody body) {
    auto& f = slots_[static_cast<std::size_t>(slot)];
    f.defined = true;
    f.program = std::move(program);
    f.body = std::move(body);
}

bool FunctionTable::RunsNumeric(const Program& program) const {
    if (program.usesStrings) return false;
    for (int callee : program.callees) {
        const auto& f = At(callee);
        if (f.defined && !f.numeric) return false;
    }
    return true;
}

// Greatest fixed point: start from the functions without strings and drop those that call a
// function which was dropped, until nothing changes (recursion keeps a function numeric).
void FunctionTable::UpdateNumeric() {
    for (auto& f : slots_) {
        f.numeric = f.defined && !f.program.usesStrings;
        f.inlinable = f.numeric && f.program.callees.empty() && !f.body.text.empty();
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& f : slots_) {
            if (f.numeric && !RunsNumeric(f.program)) {
                f.numeric = false;
                changed = true;
            }
        }
    }
}

}  // namespace qv::script
