#include "expr/script/inliner.h"

#include <algorithm>

namespace qv::script {

InlineCall::InlineCall(Emitter& emitter, const std::string& name, const InlineBody& body,
                       const std::vector<std::size_t>& argStarts)
    : emitter_(emitter), checkpoint_(emitter.Save(argStarts.empty() ? emitter.size() : argStarts.front())) {
    Program& program = emitter_.program();
    scope_.name = name;
    BindArguments(body, argStarts);
    scope_.resultSlot = program.frameSize++;
    scope_.locals.try_emplace(name, scope_.resultSlot);
    scope_.frameSize = program.frameSize;
    bodyStart_ = emitter_.size();
}

// The arguments lie on the stack in order. A constant or x alone, for a parameter the body
// never writes, is taken out and read in place; the others are stored, last first.
void InlineCall::BindArguments(const InlineBody& body, const std::vector<std::size_t>& argStarts) {
    auto& code = emitter_.code();
    const std::size_t argc = argStarts.size();
    std::vector<bool> stored(argc, true);
    for (std::size_t i = argc; i-- > 0;) {
        const std::size_t end = i + 1 < argc ? argStarts[i + 1] : code.size();
        if (end - argStarts[i] != 1 || body.paramWritten[i]) continue;
        const Op op = code[argStarts[i]];
        if (op.code == OpCode::PushNum) {
            scope_.constants.emplace(body.params[i], op.d);
        } else if (op.code == OpCode::Load) {
            scope_.locals.emplace(body.params[i], op.a);
        } else {
            continue;
        }
        emitter_.ErasePush(argStarts[i]);
        stored[i] = false;
    }
    std::vector<int> slots(argc, 0);
    for (std::size_t i = 0; i < argc; ++i) {
        if (!stored[i]) continue;
        slots[i] = emitter_.program().frameSize++;
        scope_.locals.emplace(body.params[i], slots[i]);
    }
    for (std::size_t i = argc; i-- > 0;)
        if (stored[i]) emitter_.EmitStore(slots[i]);
}

void InlineCall::Finish() {
    emitter_.program().frameSize = scope_.frameSize;
    for (std::size_t at : scope_.exitJumps) emitter_.PatchJump(at);
    emitter_.EmitLoad(scope_.resultSlot);
    LeaveResultOnStack();
}

// The body leaves its result in a slot, and each Exit Function jumps to the load of it. When
// every path ends by storing the result and nothing else jumps there, the value stays on the
// stack instead: the exits jump past the end and the stores and the load go. This is only
// done when the last operation left is one that later operations never merge with, since
// jumps land just after it.
void InlineCall::LeaveResultOnStack() {
    auto& code = emitter_.code();
    const std::size_t load = code.size() - 1;
    const auto storesResult = [&](std::size_t at) {
        return at > bodyStart_ && code[at - 1].code == OpCode::Store && code[at - 1].a == scope_.resultSlot &&
               !emitter_.IsJumpTarget(bodyStart_, at - 1);
    };
    if (!storesResult(load)) return;
    std::vector<std::size_t> moved;
    for (std::size_t at : scope_.exitJumps) {
        if (!storesResult(at)) return;
        moved.push_back(at);
    }
    std::size_t jumps = 0;
    std::size_t jumpsToLoad = 0;
    for (std::size_t i = bodyStart_; i < load; ++i) {
        if (code[i].code != OpCode::Jump && code[i].code != OpCode::JumpIfFalse) continue;
        ++jumps;
        if (static_cast<std::size_t>(code[i].a) == load) ++jumpsToLoad;
    }
    if (jumpsToLoad != moved.size()) return;
    const OpCode last = code[load - 2].code;
    if (jumps > 0 && (last == OpCode::Load || last == OpCode::PushNum)) return;
    for (std::size_t at : moved) code[at].a = static_cast<std::int32_t>(load + 1);
    emitter_.EraseOp(load);
    emitter_.EraseOp(load - 1);
    std::sort(moved.begin(), moved.end());
    for (std::size_t i = moved.size(); i-- > 0;) emitter_.EraseOp(moved[i] - 1);
}

}  // namespace qv::script
