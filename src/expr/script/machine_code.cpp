/*
 * Assembles x86-64 instructions into a byte buffer and turns the result into executable memory, on
 * Linux x86-64 only. Each Assembler method appends encoded bytes to code_. Jumps to labels and
 * uses of constants leave a zero 4-byte displacement and record where it sits. Finish copies the
 * code, patches each jump, pads to 16 bytes, appends the constant pool and patches the
 * RIP-relative constant references. Labels must be made by NewLabel and bound by Bind before
 * Finish. ExecutableBlock::Make maps the finished bytes writable, copies them, then makes the
 * pages read and execute; its destructor unmaps them.
 */
#include "expr/script/machine_code.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
// Elsewhere MachineCodeAvailable reports false and Make returns nullptr.
#define QV_MACHINE_CODE 1
#endif

namespace qv::script {
namespace {

constexpr std::uint8_t kPrefixDouble = 0xf2;  // scalar double operations
constexpr std::uint8_t kPrefixPacked = 0x66;  // movapd, andpd, xorpd, ucomisd
constexpr std::uint8_t kMovsdLoad = 0x10;
constexpr std::uint8_t kMovsdStore = 0x11;
constexpr std::uint8_t kMovapd = 0x28;
constexpr std::uint8_t kUcomisd = 0x2e;
constexpr std::uint8_t kAndpd = 0x54;
constexpr std::uint8_t kXorpd = 0x57;
constexpr std::uint8_t kJumpParity = 0x8a;  // taken when a comparison was unordered
constexpr std::uint64_t kAllButSign = 0x7fffffffffffffffULL;

// The low three bits of a register number go into ModRM; the fourth bit goes into a REX prefix.
std::uint8_t Low(int reg) { return static_cast<std::uint8_t>(reg & 7); }

// The value is cut to 32 bits, so displacements must fit in an int32.
void Write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int64_t value) {
    const auto v = static_cast<std::int32_t>(value);
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

}  // namespace

bool MachineCodeAvailable() {
#ifdef QV_MACHINE_CODE
    return true;
#else
    return false;
#endif
}

std::unique_ptr<ExecutableBlock> ExecutableBlock::Make(const std::vector<std::uint8_t>& bytes) {
#ifdef QV_MACHINE_CODE
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: 5000 bytes with 4096-byte pages maps 8192.
    const std::size_t size = (bytes.size() + page - 1) / page * page;
    // The pages are never writable and executable at once: they are written here and only then
    // switched to execute.
    void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    std::memcpy(start, bytes.data(), bytes.size());
    if (mprotect(start, size, PROT_READ | PROT_EXEC) != 0) {
        // Unmaps on failure so the mapping does not leak.
        munmap(start, size);
        return nullptr;
    }
    return std::unique_ptr<ExecutableBlock>(new ExecutableBlock(start, size));
#else
    (void)bytes;
    return nullptr;
#endif
}

ExecutableBlock::~ExecutableBlock() {
#ifdef QV_MACHINE_CODE
    munmap(start_, size_);
#endif
}

void Assembler::SseRegisters(std::uint8_t prefix, std::uint8_t opcode, int reg, int rm) {
    Byte(prefix);
    // REX.R (4) extends the reg field and REX.B (1) extends rm. The prefix goes out only when
    // needed, and after the 0x66/0xf2 prefix, which must come before REX.
    const int rex = 0x40 | (reg >= 8 ? 4 : 0) | (rm >= 8 ? 1 : 0);
    if (rex != 0x40) Byte(static_cast<std::uint8_t>(rex));
    // Mod 11 (0xc0) makes both operands registers.
    Bytes({0x0f, opcode, static_cast<std::uint8_t>(0xc0 | Low(reg) << 3 | Low(rm))});
}

// The pool holds each bit pattern once; the sign mask takes two aligned entries (andpd reads
// 16 bytes).
void Assembler::SseConstant(std::uint8_t prefix, std::uint8_t opcode, int reg, double c) {
    const auto bits = std::bit_cast<std::uint64_t>(c);
    std::size_t index = 0;
    // Packed operations and andpd read 16 bytes, so the value is stored twice at an even index.
    // That is 16-byte aligned because the pool starts aligned; such entries are not shared.
    if (opcode == kAndpd || packed_) {
        if (constants_.size() % 2 != 0) constants_.push_back(0);
        index = constants_.size();
        constants_.insert(constants_.end(), {c, c});
    } else {
        // Scalar constants are shared by bit pattern, so 0.0 and -0.0 stay separate entries.
        const auto same = std::find_if(constants_.begin(), constants_.end(),
                                       [bits](double d) { return std::bit_cast<std::uint64_t>(d) == bits; });
        index = static_cast<std::size_t>(same - constants_.begin());
        if (same == constants_.end()) constants_.push_back(c);
    }
    Byte(prefix);
    // 0x44 is REX.R alone; the rm field encodes RIP, so REX.B is never needed.
    if (reg >= 8) Byte(0x44);
    // Mod 00 with rm 101 addresses memory relative to RIP in 64-bit mode.
    Bytes({0x0f, opcode, static_cast<std::uint8_t>(0x05 | Low(reg) << 3)});  // [rip + disp32]
    constantUses_.push_back({code_.size(), index});
    Bytes({0, 0, 0, 0});
}

void Assembler::SseStack(std::uint8_t opcode, int reg, std::int32_t offset) {
    Byte(kPrefixDouble);
    if (reg >= 8) Byte(0x44);
    // rm 100 with mod 10 calls for a SIB byte, which rsp as base requires; 0x24 means base rsp
    // with no index.
    Bytes({0x0f, opcode, static_cast<std::uint8_t>(0x84 | Low(reg) << 3), 0x24});  // [rsp + disp32]
    Displacement(offset);
}

void Assembler::Displacement(std::int32_t value) {
    code_.resize(code_.size() + 4);
    Write32(code_, code_.size() - 4, value);
}

void Assembler::MoveRegister(int to, int from) {
    // A move of a register onto itself is left out.
    if (to != from) SseRegisters(kPrefixPacked, kMovapd, to, from);
}

void Assembler::Arithmetic(Arith op, int to, int from) {
    // Each Arith value is used directly as the opcode byte.
    SseRegisters(packed_ ? kPrefixPacked : kPrefixDouble, static_cast<std::uint8_t>(op), to, from);
}

void Assembler::ArithmeticConstant(Arith op, int to, double c) {
    SseConstant(packed_ ? kPrefixPacked : kPrefixDouble, static_cast<std::uint8_t>(op), to, c);
}

// movapd from an aligned pair in packed mode, movsd otherwise.
void Assembler::LoadConstant(int to, double c) {
    SseConstant(packed_ ? kPrefixPacked : kPrefixDouble, packed_ ? kMovapd : kMovsdLoad, to, c);
}

void Assembler::LoadPair(int to, Pointer from) {
    Byte(kPrefixPacked);
    if (to >= 8) Byte(0x44);
    // from goes straight into the rm field with mod 00, so it must be a register code below 8.
    // 0x66 0x0f 0x10 is an unaligned 16-byte load.
    Bytes({0x0f, 0x10, static_cast<std::uint8_t>(Low(to) << 3 | static_cast<std::uint8_t>(from))});
}

void Assembler::StorePair(Pointer to, int from) {
    Byte(kPrefixPacked);
    if (from >= 8) Byte(0x44);
    Bytes({0x0f, 0x11, static_cast<std::uint8_t>(Low(from) << 3 | static_cast<std::uint8_t>(to))});
}

void Assembler::AdvancePointers() {
    Bytes({0x48, 0x83, 0xc7, 0x10});  // add rdi, 16
    Bytes({0x48, 0x83, 0xc6, 0x10});  // add rsi, 16
    Bytes({0x48, 0x83, 0xc2, 0x10});  // add rdx, 16
}

void Assembler::SetCounter(std::int32_t value) {
    Byte(0xb9);  // mov ecx, imm32
    Displacement(value);
}

void Assembler::CountDownAndLoop(Label start) {
    Bytes({0xff, 0xc9});  // dec ecx
    // dec leaves a count of n running the loop n times; a count of 0 wraps to 0xffffffff and does
    // not stop at once.
    Jump(0x85, start);    // jnz
}

// andpd with this mask clears only the sign bit.
void Assembler::AbsoluteValue(int reg) { AndConstant(reg, std::bit_cast<double>(kAllButSign)); }

void Assembler::AndConstant(int reg, double c) { SseConstant(kPrefixPacked, kAndpd, reg, c); }

// The trailing byte selects the comparison predicate. The result is an all-ones or all-zeros mask
// in the target register.
void Assembler::Compare(int to, int from, std::uint8_t predicate) {
    SseRegisters(packed_ ? kPrefixPacked : kPrefixDouble, 0xc2, to, from);
    Byte(predicate);
}

// xorpd of a register with itself gives +0.0 in both lanes.
void Assembler::Zero(int reg) { SseRegisters(kPrefixPacked, kXorpd, reg, reg); }

void Assembler::StoreToStack(int from, std::int32_t offset) { SseStack(kMovsdStore, from, offset); }

void Assembler::LoadFromStack(int to, std::int32_t offset) { SseStack(kMovsdLoad, to, offset); }

void Assembler::JumpIfZero(int reg, Label target) {
    // ucomisd treats -0.0 as equal to 0.0, so both take the jump.
    SseConstant(kPrefixPacked, kUcomisd, reg, 0.0);
    Bytes({0x7a, 0x06});  // jp over the je below (6 bytes): a NaN is no 0
    Jump(0x84, target);   // je
}

void Assembler::JumpTo(Label target) {
    Byte(0xe9);
    // The displacement is left as zero until Finish patches it.
    jumps_.push_back({code_.size(), target});
    Bytes({0, 0, 0, 0});
}

void Assembler::Reserve(std::int32_t bytes) {
    // Each Reserve must be matched by a Release of the same size before Return.
    Bytes({0x48, 0x81, 0xec});  // sub rsp, imm32
    Displacement(bytes);
}

void Assembler::Release(std::int32_t bytes) {
    Bytes({0x48, 0x81, 0xc4});  // add rsp, imm32
    Displacement(bytes);
}

void Assembler::Immediate64(std::uint64_t v) {
    // The value is written little-endian, byte by byte.
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Assembler::CallWithStack(const void* function, const void* first) {
    Bytes({0x48, 0xbf});  // mov rdi, imm64
    // Under the System V ABI, rdi and rsi carry the first two integer arguments, here first and
    // the current stack pointer.
    Immediate64(reinterpret_cast<std::uintptr_t>(first));
    Bytes({0x48, 0x89, 0xe6});  // mov rsi, rsp
    Zero(0);
    Call(function);
}

void Assembler::Call(const void* function) {
    // Calling through rax reaches any address, with no ±2 GB limit on the distance.
    Bytes({0x48, 0xb8});  // mov rax, imm64
    Immediate64(reinterpret_cast<std::uintptr_t>(function));
    Bytes({0xff, 0xd0});  // call rax
}

// rdi and rsi go into two adjacent 8-byte slots; RestoreArguments must use the same offset.
void Assembler::SaveArguments(std::int32_t offset) {
    Bytes({0x48, 0x89, 0xbc, 0x24});  // mov [rsp + disp32], rdi
    Displacement(offset);
    Bytes({0x48, 0x89, 0xb4, 0x24});  // mov [rsp + disp32], rsi
    Displacement(offset + 8);
}

void Assembler::RestoreArguments(std::int32_t offset) {
    Bytes({0x48, 0x8b, 0xbc, 0x24});  // mov rdi, [rsp + disp32]
    Displacement(offset);
    Bytes({0x48, 0x8b, 0xb4, 0x24});  // mov rsi, [rsp + disp32]
    Displacement(offset + 8);
}

void Assembler::JumpIfNaN(int reg, Label target) {
    // A register compared with itself is unordered only when it holds NaN, which sets the parity
    // flag.
    SseRegisters(kPrefixPacked, kUcomisd, reg, reg);
    Jump(kJumpParity, target);
}

void Assembler::ClearEax() { Bytes({0x31, 0xc0}); }

void Assembler::ClearUpperHalves() { Bytes({0xc5, 0xf8, 0x77}); }

void Assembler::Return() { Byte(0xc3); }

// A jump instead of a call, so the function returns straight to this code's caller.
void Assembler::TailJump(const void* function) {
    Bytes({0x48, 0xb8});  // mov rax, imm64
    Immediate64(reinterpret_cast<std::uintptr_t>(function));
    Bytes({0xff, 0xe0});  // jmp rax
}

void Assembler::Jump(std::uint8_t condition, Label target) {
    Bytes({0x0f, condition});
    jumps_.push_back({code_.size(), target});
    Bytes({0, 0, 0, 0});
}

Assembler::Label Assembler::NewLabel() {
    labels_.push_back(0);
    // A label is an index into labels_; its offset stays 0 until Bind.
    return labels_.size() - 1;
}

// Binding the same label twice keeps the later offset.
void Assembler::Bind(Label label) { labels_[label] = code_.size(); }

std::vector<std::uint8_t> Assembler::Finish() {
    std::vector<std::uint8_t> bytes = code_;
    for (const Fixup& j : jumps_)
        Write32(bytes, j.at, static_cast<std::int64_t>(labels_[j.target]) - static_cast<std::int64_t>(j.at + 4));
    // int3 bytes fill the gap, so stray execution traps instead of running into the pool.
    bytes.resize((bytes.size() + 15) / 16 * 16, 0xcc);  // int3 up to the pool, which andpd wants aligned
    const std::size_t pool = bytes.size();
    for (const double c : constants_) {
        const auto bits = std::bit_cast<std::uint64_t>(c);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    for (const Fixup& u : constantUses_)
        Write32(bytes, u.at, static_cast<std::int64_t>(pool + 8 * u.target) - static_cast<std::int64_t>(u.at + 4));
    return bytes;
}

}  // namespace qv::script
