#pragma once

// A call of a small script function from an expression, compiled in place: its parameters
// read constant arguments as constants (which then fold) and x where it lies; any other
// argument is computed once, in order, into a slot of its own. The function's frame, and the
// call with it, disappear; the operations and their order stay. The parser compiles the body
// in between Begin and Finish, in the scope this gives.

#include <cstddef>
#include <string>
#include <vector>

#include "expr/script/emitter.h"
#include "expr/script/function_table.h"
#include "expr/script/scope.h"

namespace qv::script {

class InlineCall {
public:
    // Binds the arguments, whose code starts at `argStarts`, to the parameters of `body`.
    InlineCall(Emitter& emitter, const std::string& name, const InlineBody& body,
               const std::vector<std::size_t>& argStarts);

    Scope& scope() { return scope_; }
    // After the body: its result is left on the stack.
    void Finish();
    // The body did not compile: the code is as before the call's name was met.
    void Abandon() { emitter_.Restore(checkpoint_); }

private:
    void BindArguments(const InlineBody& body, const std::vector<std::size_t>& argStarts);
    void LeaveResultOnStack();

    Emitter& emitter_;
    Emitter::Checkpoint checkpoint_;
    Scope scope_;
    std::size_t bodyStart_ = 0;
};

}  // namespace qv::script
