#include "expr/script/emitter.h"

#include <algorithm>

#include "expr/script/builtins.h"

namespace qv::script {
namespace {

// Longest right operand (in operations) that a constant left operand is moved past.
constexpr std::size_t kMaxCommuteLength = 32;

// Operators with a constant operand fold at compile time when both operands are constants;
// the result is a number in either evaluator.
bool Folds(BinaryOp op) { return op <= BinaryOp::Pow; }

// The opcode of an operator that has its own stack/constant/local forms, or Binary.
OpCode OwnCode(BinaryOp op) {
    switch (op) {
        case BinaryOp::Add: return OpCode::Add;
        case BinaryOp::Sub: return OpCode::Sub;
        case BinaryOp::Mul: return OpCode::Mul;
        case BinaryOp::Div: return OpCode::Div;
        case BinaryOp::Pow: return OpCode::Pow;
        default: return OpCode::Binary;
    }
}

OpCode WithConstant(OpCode c) { return static_cast<OpCode>(static_cast<int>(c) + 1); }
OpCode WithLocal(OpCode c) { return static_cast<OpCode>(static_cast<int>(c) + 2); }

bool IsJump(const Op& op) { return op.code == OpCode::Jump || op.code == OpCode::JumpIfFalse; }

}  // namespace

Emitter::Target::Target(Emitter& emitter, Program& program) : emitter_(emitter) {
    emitter_.program_ = &program;
    emitter_.stack_ = 0;
}

// The program belongs to the caller: the emitter keeps no pointer to it past the parse.
Emitter::Target::~Target() { emitter_.program_ = nullptr; }

void Emitter::Emit(Op op, int stackEffect) {
    program_->code.push_back(op);
    stack_ += std::max(stackEffect, 0);
    program_->maxStack = std::max(program_->maxStack, stack_);
    stack_ += std::min(stackEffect, 0);
}

void Emitter::EmitString(const std::string& text) {
    program_->strings.push_back(text);
    program_->usesStrings = true;
    Emit({OpCode::PushStr, static_cast<int>(program_->strings.size() - 1)}, 1);
}

void Emitter::EmitCall(int slot, int argc, bool parens) {
    program_->callees.push_back(slot);
    Emit({parens ? OpCode::Call : OpCode::CallOrEmpty, slot, 0, static_cast<double>(argc)}, 1 - argc);
}

void Emitter::EmitBuiltin(int id, const std::vector<std::size_t>& argStarts) {
    const int argc = static_cast<int>(argStarts.size());
    if (FoldBuiltin(id, argStarts)) return;
    if (argc == 1 && FuseWithLoad(OpCode::Builtin, id, 0)) return;
    Emit({OpCode::Builtin, id, argc}, 1 - argc);
}

// A built-in of constant arguments is a constant when it succeeds; a failure is left to the
// run, where it is reached in order. CBool stays: its result is a Boolean, not a number.
bool Emitter::FoldBuiltin(int id, const std::vector<std::size_t>& argStarts) {
    auto& code = program_->code;
    double args[2] = {0, 0};
    const std::size_t argc = argStarts.size();
    if (id == kCBool || argc > 2 || code.size() - argStarts.front() != argc) return false;
    for (std::size_t i = 0; i < argc; ++i) {
        if (code[argStarts[i]].code != OpCode::PushNum) return false;
        args[i] = code[argStarts[i]].d;
    }
    double out = 0;
    if (CallBuiltin(id, args, static_cast<int>(argc), out) != 0) return false;
    code.erase(code.begin() + static_cast<std::ptrdiff_t>(argStarts.front()), code.end());
    stack_ -= static_cast<int>(argc);
    EmitNumber(out);
    return true;
}

// A load followed by an operation on the top alone becomes one operation.
bool Emitter::FuseWithLoad(OpCode code, int builtin, double c) {
    auto& ops = program_->code;
    if (ops.empty() || ops.back().code != OpCode::Load) return false;
    OpCode fused;
    switch (code) {
        case OpCode::Square: fused = OpCode::LoadSquare; break;
        case OpCode::AddC: fused = OpCode::LoadAddC; break;
        case OpCode::SubC: fused = OpCode::LoadSubC; break;
        case OpCode::MulC: fused = OpCode::LoadMulC; break;
        case OpCode::DivC: fused = OpCode::LoadDivC; break;
        case OpCode::Builtin: fused = OpCode::LoadBuiltin; break;
        case OpCode::LoadCompareC: fused = OpCode::LoadCompareC; break;
        default: return false;
    }
    ops.back() = Op(fused, ops.back().a, builtin, c);
    return true;
}

void Emitter::EmitNegate(std::size_t operandStart) {
    auto& code = program_->code;
    if (code.size() - operandStart == 1 && code.back().code == OpCode::PushNum) {
        code.back().d = -code.back().d;
        return;
    }
    Emit({OpCode::Neg}, 0);
}

// Constants fold; a constant or local right operand goes into the operation; a constant left
// operand of + * - / moves behind a short right operand (a + b and a * b are exact in either
// order, - and / have reversed forms).
void Emitter::EmitBinary(BinaryOp op, std::size_t lhsStart, std::size_t rhsStart) {
    if (op == BinaryOp::Concat) program_->usesStrings = true;
    auto& code = program_->code;
    const bool lhsConstant = rhsStart - lhsStart == 1 && code[lhsStart].code == OpCode::PushNum;
    if (code.size() - rhsStart == 1) {
        const Op rhs = code.back();
        if (rhs.code == OpCode::PushNum) {
            double folded = code[lhsStart].d;
            if (lhsConstant && Folds(op) && ApplyNumeric(op, folded, rhs.d) == 0) {
                code.pop_back();
                code.back().d = folded;
                --stack_;
                return;
            }
            code.pop_back();
            --stack_;
            return EmitWithConstant(op, rhs.d);
        }
        if (rhs.code == OpCode::Load && lhsConstant && (op == BinaryOp::Add || op == BinaryOp::Mul)) {
            // c + v and c * v are v + c and v * c to the last bit.
            const double c = code[lhsStart].d;
            ErasePush(lhsStart);
            return EmitWithConstant(op, c);
        }
        if (rhs.code == OpCode::Load && OwnCode(op) != OpCode::Binary) {
            code.pop_back();
            --stack_;
            return Emit({WithLocal(OwnCode(op)), rhs.a}, 0);
        }
    }
    const bool reversible = op == BinaryOp::Add || op == BinaryOp::Mul || op == BinaryOp::Sub || op == BinaryOp::Div;
    if (lhsConstant && reversible && code.size() - rhsStart <= kMaxCommuteLength) {
        const double c = code[lhsStart].d;
        ErasePush(lhsStart);
        const OpCode reversed = op == BinaryOp::Sub ? OpCode::RSubC
                                : op == BinaryOp::Div ? OpCode::RDivC
                                                      : WithConstant(OwnCode(op));
        if (!FuseWithLoad(reversed, 0, c)) Emit({reversed, 0, 0, c}, 0);
        return;
    }
    if (OwnCode(op) != OpCode::Binary) return Emit({OwnCode(op)}, -1);
    Emit({OpCode::Binary, static_cast<int>(op)}, -1);
}

void Emitter::EmitWithConstant(BinaryOp op, double c) {
    if (op == BinaryOp::Pow && c == 2) {
        if (!FuseWithLoad(OpCode::Square, 0, 0)) Emit({OpCode::Square}, 0);
        return;
    }
    if (OwnCode(op) != OpCode::Binary) {
        const OpCode code = WithConstant(OwnCode(op));
        if (!FuseWithLoad(code, 0, c)) Emit({code, 0, 0, c}, 0);
        return;
    }
    if (IsComparison(op) && FuseWithLoad(OpCode::LoadCompareC, static_cast<int>(op), c)) return;
    Emit({OpCode::BinaryC, static_cast<int>(op), 0, c}, 0);
}

std::size_t Emitter::EmitJump(OpCode code) {
    Emit({code}, code == OpCode::JumpIfFalse ? -1 : 0);
    return program_->code.size() - 1;
}

void Emitter::PatchJump(std::size_t at) { program_->code[at].a = static_cast<int>(program_->code.size()); }

bool Emitter::IsJumpTarget(std::size_t from, std::size_t pos) const {
    const auto& code = program_->code;
    for (std::size_t i = from; i < code.size(); ++i)
        if (IsJump(code[i]) && static_cast<std::size_t>(code[i].a) == pos) return true;
    return false;
}

void Emitter::EraseOp(std::size_t pos) {
    auto& code = program_->code;
    code.erase(code.begin() + static_cast<std::ptrdiff_t>(pos));
    for (Op& op : code)
        if (IsJump(op) && static_cast<std::size_t>(op.a) > pos) --op.a;
}

void Emitter::ErasePush(std::size_t pos) {
    EraseOp(pos);
    --stack_;
}

Emitter::Checkpoint Emitter::Save(std::size_t start) const {
    const auto& code = program_->code;
    return {start, {code.begin() + static_cast<std::ptrdiff_t>(start), code.end()}, stack_, program_->frameSize};
}

void Emitter::Restore(const Checkpoint& checkpoint) {
    auto& code = program_->code;
    code.erase(code.begin() + static_cast<std::ptrdiff_t>(checkpoint.start), code.end());
    code.insert(code.end(), checkpoint.tail.begin(), checkpoint.tail.end());
    stack_ = checkpoint.stack;
    program_->frameSize = checkpoint.frameSize;
}

}  // namespace qv::script
