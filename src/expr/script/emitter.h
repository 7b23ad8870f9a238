#pragma once

// Writes the operations of a program as the parser meets its constructs, and makes them
// cheaper on the way: constant operands fold, a constant or local right operand goes into the
// operation, a load merges with the operation that follows it. It keeps count of the stack
// depth, so the program knows how much stack it needs.

#include <cstddef>
#include <vector>

#include "expr/script/numeric_ops.h"
#include "expr/script/program.h"

namespace qv::script {

class Emitter {
public:
    // Emission goes into one program for the lifetime of a Target.
    class [[nodiscard]] Target {
    public:
        Target(Emitter& emitter, Program& program);
        ~Target();
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;

    private:
        Emitter& emitter_;
    };

    // The code emitted so far and where the next operation goes.
    Program& program() { return *program_; }
    std::vector<Op>& code() { return program_->code; }
    std::size_t size() const { return program_->code.size(); }

    void Emit(Op op, int stackEffect);
    void EmitNumber(double v) { Emit({OpCode::PushNum, 0, 0, v}, 1); }
    void EmitLoad(int slot) { Emit({OpCode::Load, slot}, 1); }
    void EmitStore(int slot) { Emit({OpCode::Store, slot}, -1); }
    void EmitString(const std::string& text);
    // A failure raised when reached, in place of an operation that would have taken `argc`
    // values and left one.
    void EmitFail(int error, int argc) { Emit({OpCode::Fail, error}, 1 - argc); }
    void EmitCall(int slot, int argc, bool parens);
    // A built-in whose arguments start at `argStarts`: a constant when they are constants.
    void EmitBuiltin(int id, const std::vector<std::size_t>& argStarts);
    void EmitNegate(std::size_t operandStart);
    // The operator applied to the operands whose code starts at lhsStart and rhsStart.
    void EmitBinary(BinaryOp op, std::size_t lhsStart, std::size_t rhsStart);

    // A jump whose target PatchJump sets to the current end.
    std::size_t EmitJump(OpCode code);
    void PatchJump(std::size_t at);
    bool IsJumpTarget(std::size_t from, std::size_t pos) const;
    // Removes one operation; jumps past it move with the code.
    void EraseOp(std::size_t pos);
    // Removes an operation that pushed one value.
    void ErasePush(std::size_t pos);

    // The code from `start` on, with the stack depth and frame size, to put back when what was
    // emitted since is abandoned.
    struct Checkpoint {
        std::size_t start;
        std::vector<Op> tail;
        int stack;
        int frameSize;
    };
    Checkpoint Save(std::size_t start) const;
    void Restore(const Checkpoint& checkpoint);

private:
    void EmitWithConstant(BinaryOp op, double c);
    bool FuseWithLoad(OpCode code, int builtin, double c);
    bool FoldBuiltin(int id, const std::vector<std::size_t>& argStarts);

    Program* program_ = nullptr;
    int stack_ = 0;
};

}  // namespace qv::script
