/*
 * Works out which local frame slots some path may read before writing them, in one forward pass
 * over a program. A 64-bit mask of written slots flows along each edge. Where paths join, the
 * masks are intersected, so a slot counts as written only if every path wrote it. Programs with
 * more than 64 slots, or with a backward or out-of-range jump, get every local slot instead.
 */
#include "expr/script/frame_slots.h"

#include <cstddef>

namespace qv::script {
namespace {

// Ops whose a operand names a slot that they read; a Return reads one only when a is not negative.
bool ReadsSlot(const Op& op) {
    switch (op.code) {
        case OpCode::Load: case OpCode::AddL: case OpCode::SubL: case OpCode::MulL: case OpCode::DivL:
        case OpCode::PowL: case OpCode::LoadSquare: case OpCode::LoadAddC: case OpCode::LoadSubC:
        case OpCode::LoadMulC: case OpCode::LoadDivC: case OpCode::LoadBuiltin: case OpCode::LoadCompareC:
            return true;
        case OpCode::Return: return op.a >= 0;
        default: return false;
    }
}

std::vector<std::int32_t> AllLocals(const Program& program) {
    std::vector<std::int32_t> all;
    for (int s = program.params; s < program.frameSize; ++s) all.push_back(s);
    return all;
}

}  // namespace

// Jumps only go forward, so one pass in code order sees every path into an operation before
// the operation itself: the slots written on entry to it are those written on all of them.
std::vector<std::int32_t> SlotsReadBeforeWritten(const Program& program) {
    if (program.frameSize <= program.params) return {};
    // A mask bit exists only for slots 0 to 63, so a frameSize of 65 takes the all-locals answer.
    if (program.frameSize > 64) return AllLocals(program);
    const std::size_t n = program.code.size();
    using Set = std::uint64_t;
    // All ones is the identity for the &= in flow, and written[0] is reset to 0 just below.
    std::vector<Set> written(n + 1, ~Set{0});
    std::vector<bool> reached(n + 1, false);
    reached[0] = true;
    written[0] = 0;
    Set readFirst = 0;
    const auto flow = [&](std::size_t to, Set state) {
        written[to] &= state;
        reached[to] = true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!reached[i]) continue;
        const Op& op = program.code[i];
        Set state = written[i];
        const bool local = op.a >= program.params && op.a < program.frameSize;
        if (ReadsSlot(op) && local && !(state >> op.a & 1)) readFirst |= Set{1} << op.a;
        if (op.code == OpCode::Store && local) state |= Set{1} << op.a;
        if (op.code == OpCode::Jump || op.code == OpCode::JumpIfFalse) {
            // A jump to itself, backward or past the end would break the one-pass order, so every
            // local is reported.
            if (op.a <= static_cast<std::int32_t>(i) || static_cast<std::size_t>(op.a) > n) return AllLocals(program);
            flow(static_cast<std::size_t>(op.a), state);
        }
        // Falls through to the next op unless the op is an unconditional Jump, Return or Fail.
        if (op.code != OpCode::Jump && op.code != OpCode::Return && op.code != OpCode::Fail) flow(i + 1, state);
    }
    std::vector<std::int32_t> slots;
    for (int s = program.params; s < program.frameSize; ++s)
        if (readFirst >> s & 1) slots.push_back(s);
    return slots;
}

}  // namespace qv::script
