#pragma once

// A few x86-64 instructions written as bytes, and the executable block they end up in: just
// what the one-point code of a planned program needs (scalar double arithmetic in the xmm
// registers, calls, a conditional exit). The block is written while it is only writable and
// then made only executable, never both.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::script {

// Whether this build can make machine code at all (x86-64 Linux).
bool MachineCodeAvailable();

// Executable bytes, unmapped when the block goes.
class ExecutableBlock {
public:
    // The bytes copied into a block of their own, or null where the system refuses.
    static std::unique_ptr<ExecutableBlock> Make(const std::vector<std::uint8_t>& bytes);
    ~ExecutableBlock();
    ExecutableBlock(const ExecutableBlock&) = delete;
    ExecutableBlock& operator=(const ExecutableBlock&) = delete;

    const void* start() const { return start_; }

private:
    ExecutableBlock(void* start, std::size_t size) : start_(start), size_(size) {}
    void* start_;
    std::size_t size_;
};

// Writes instructions; constants go into a pool after the code, read relative to the
// instruction pointer. Registers are xmm numbers 0 to 15.
class Assembler {
public:
    enum class Arith : std::uint8_t { Add = 0x58, Mul = 0x59, Sub = 0x5c, Div = 0x5e, Sqrt = 0x51 };
    using Label = std::size_t;

    // In packed mode the arithmetic works on both doubles of a register (addpd, ...), and a
    // constant fills both halves of an aligned pool entry.
    void SetPacked(bool packed) { packed_ = packed; }
    // movupd between a register and the 16 bytes at the address in rdi, rsi or rdx.
    enum class Pointer : std::uint8_t { Rdx = 2, Rsi = 6, Rdi = 7 };
    void LoadPair(int to, Pointer from);
    void StorePair(Pointer to, int from);
    // The three pointers moved on by 16 bytes, a counter in ecx set and counted down.
    void AdvancePointers();
    void SetCounter(std::int32_t value);
    void CountDownAndLoop(Label start);

    void MoveRegister(int to, int from);                  // movapd
    void Arithmetic(Arith op, int to, int from);          // to = to op from (sqrtsd: sqrt(from))
    void ArithmeticConstant(Arith op, int to, double c);  // to = to op c
    void LoadConstant(int to, double c);                  // movsd from the pool
    void AbsoluteValue(int reg);                          // andpd with the sign cleared
    void AndConstant(int reg, double c);                  // andpd with c's bits in both halves
    // cmpsd: `to` becomes all ones where `to predicate from` holds, else 0 (0 =, 1 <, 2 <=, 4 <>).
    void Compare(int to, int from, std::uint8_t predicate);
    void Zero(int reg);                                // xorpd
    void StoreToStack(int from, std::int32_t offset);  // movsd [rsp + offset], xmm
    void LoadFromStack(int to, std::int32_t offset);   // movsd xmm, [rsp + offset]
    // Jumps when `reg` holds 0 (not when it holds a NaN).
    void JumpIfZero(int reg, Label target);
    void JumpTo(Label target);
    // The stack pointer moved down (reserve) or up (release) by a multiple of 8.
    void Reserve(std::int32_t bytes);
    void Release(std::int32_t bytes);
    // A call of the function at `function` with rdi = `first`, rsi = rsp, xmm0 = 0.
    void CallWithStack(const void* function, const void* first);
    // A call with the arguments as they are (xmm0 for a function of one double).
    void Call(const void* function);
    // The first two integer arguments (rdi, rsi) kept at rsp + offset, and taken back.
    void SaveArguments(std::int32_t offset);
    void RestoreArguments(std::int32_t offset);
    // Jumps to `target` when `reg` holds a NaN.
    void JumpIfNaN(int reg, Label target);
    void ClearEax();  // an integer result of 0 beside a double
    void ClearUpperHalves();  // vzeroupper: only where the processor has AVX
    void Return();
    // Goes on in `function` with the arguments as they are, returning from there.
    void TailJump(const void* function);

    Label NewLabel();
    void Bind(Label label);
    // The code with its constant pool, every jump and constant resolved.
    std::vector<std::uint8_t> Finish();

private:
    void Byte(std::uint8_t b) { code_.push_back(b); }
    void Bytes(std::initializer_list<std::uint8_t> bytes) { code_.insert(code_.end(), bytes); }
    void Immediate64(std::uint64_t v);
    // prefix, an optional REX for registers 8-15, 0x0f, opcode, then a register-register ModRM.
    void SseRegisters(std::uint8_t prefix, std::uint8_t opcode, int reg, int rm);
    // The same with a constant of the pool as the operand.
    void SseConstant(std::uint8_t prefix, std::uint8_t opcode, int reg, double c);
    void SseStack(std::uint8_t opcode, int reg, std::int32_t offset);
    void Displacement(std::int32_t value);
    void Jump(std::uint8_t condition, Label target);

    struct Fixup {
        std::size_t at;      // where the 32-bit displacement is written
        std::size_t target;  // a constant's index, or a label
    };
    std::vector<std::uint8_t> code_;
    std::vector<double> constants_;
    std::vector<Fixup> constantUses_;
    std::vector<Fixup> jumps_;
    std::vector<std::size_t> labels_;
    bool packed_ = false;
};

}  // namespace qv::script
