#include "expr/script/point_code.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "expr/script/builtins.h"
#include "expr/script/numeric_ops.h"
#include "expr/vector_state.h"

namespace qv::script {
namespace {

using Arith = Assembler::Arith;
using Combine = BulkStep::Combine;

// Cell i of the plan lives in xmm(8 + i); the sum of the watched results in xmm7; xmm0 and
// xmm1 are scratch. Around a call the cells go to the stack (cell i at rsp + 8i), with the
// watched sum, x and the entry's two pointer arguments after them.
constexpr int kCellRegister = 8;
constexpr int kWatched = 7;
constexpr int kXCopy = 6;
constexpr std::int32_t kWatchedOffset = 8 * static_cast<std::int32_t>(BulkMachine::kPointCells);
constexpr std::int32_t kXOffset = kWatchedOffset + 8;
constexpr std::int32_t kArgumentsOffset = kXOffset + 8;
// With the return address, rsp stays 16-byte aligned at a call.
constexpr std::int32_t kFrame = kArgumentsOffset + 16 + 8;
static_assert(kFrame % 16 == 8);
static_assert(BulkMachine::kPointCells <= 8);

// The watched sum starts as kReach / x + x + x, which is not finite when |x| < 2^-963 (about
// 1.6E-290, and 0) or |x| >= 2^1023 (about 9.0E307), and for a NaN or an infinity: so every x
// the compiled form cannot stand for (SubstitutesInSlot) goes the general way, and a few it
// could, at no cost to the others.
constexpr double kReach = 0x1p61;

int Cell(std::int32_t index) { return kCellRegister + index; }

bool Is(double value, double constant) {
    return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(constant);
}

// The end of an operation run through its one-point function: its watched result is the answer.
double Stop(const BulkStep*, double*, double watched) { return watched; }

using Library = double (*)(double);

// The built-ins that are the library function itself wherever they succeed, and fail only
// where it gives an infinity or a NaN (watched, so the point goes the general way).
Library LibraryFunction(int id) {
    switch (id) {
        case kAtn:
            return static_cast<Library>(std::atan);
        case kCos:
            return static_cast<Library>(std::cos);
        case kSin:
            return static_cast<Library>(std::sin);
        case kTan:
            return static_cast<Library>(std::tan);
        case kExp:
            return static_cast<Library>(std::exp);
        case kLog:  // log(0) = -infinity, log of a negative a NaN: the built-in's errors
            return static_cast<Library>(std::log);
        case kInt:
            return static_cast<Library>(std::floor);
        case kFix:
            return static_cast<Library>(std::trunc);
        default:
            return nullptr;
    }
}

// Writes the code of a list of steps: a plan's (passes, and operations as they stand), or a
// program's with jumps, one step an operation, a step that is never reached marked by sp -1.
class Writer {
public:
    Writer(const std::vector<BulkStep>& steps, bool branches, BulkStep* called)
        : steps_(steps), called_(called), branches_(branches) {
        framed_ = std::any_of(steps_.begin(), steps_.end(), [](const BulkStep& s) { return s.sp >= 0 && Calls(s); });
        storesX_ = std::any_of(steps_.begin(), steps_.end(),
                               [](const BulkStep& s) { return !s.run && s.op.code == OpCode::Store && s.op.a == 0; });
        for (std::size_t i = 0; i < steps_.size(); ++i) labels_.push_back(a_.NewLabel());
    }

    std::vector<std::uint8_t> Write(PointCode::Entry otherwise) {
        const Assembler::Label failed = a_.NewLabel();
        Start();
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            a_.Bind(labels_[i]);
            if (steps_[i].sp < 0) continue;
            if (!steps_[i].run && steps_[i].op.code == OpCode::Return) {
                Finish(steps_[i], failed);
                continue;
            }
            Step(i);
        }
        a_.Bind(failed);
        if (framed_) {
            a_.LoadFromStack(0, kXOffset);
            a_.RestoreArguments(kArgumentsOffset);
            a_.Release(kFrame);
        } else {
            a_.MoveRegister(0, XRegister());
        }
        a_.TailJump(reinterpret_cast<const void*>(otherwise));
        return a_.Finish();
    }

    // Whether the steps can run two lanes an instruction: a plan of passes and operations
    // written out, nothing called and no branch.
    bool Packable() const {
        return !branches_ && !framed_ && std::all_of(steps_.begin(), steps_.end(), [](const BulkStep& s) {
            return s.run || s.op.code == OpCode::Return || !Calls(s);
        });
    }

    // The code of PointCode::Lanes: the same steps on pairs of lanes, the 64 lanes in a loop;
    // each lane's watched sum starts as x + x, as the bulk machine's does.
    std::vector<std::uint8_t> WriteLanes() {
        a_.SetPacked(true);
        a_.SetCounter(static_cast<std::int32_t>(BulkMachine::kLanes / 2));
        const Assembler::Label loop = a_.NewLabel();
        a_.Bind(loop);
        a_.LoadPair(Cell(0), Assembler::Pointer::Rdi);
        a_.MoveRegister(kWatched, Cell(0));
        a_.Arithmetic(Arith::Add, kWatched, Cell(0));
        for (std::size_t i = 0; i + 1 < steps_.size(); ++i) Step(i);
        const BulkStep& r = steps_.back();
        a_.StorePair(Assembler::Pointer::Rsi, Cell(r.op.a < 0 ? r.sp - 1 : r.op.a));
        a_.StorePair(Assembler::Pointer::Rdx, kWatched);
        a_.AdvancePointers();
        a_.CountDownAndLoop(loop);
        a_.Return();
        return a_.Finish();
    }

private:
    // A unary built-in's id and where its argument is, when the step is one.
    struct Unary {
        int id = -1;
        std::int32_t from = 0, to = 0;
    };

    static Unary UnaryOf(const BulkStep& s) {
        const Op& op = s.op;
        if (op.code == OpCode::LoadBuiltin) return {op.b, op.a, s.sp};
        if (op.code == OpCode::Builtin && op.b == 1) return {op.a, s.sp - 1, s.sp - 1};
        return {};
    }

    static bool Native(OpCode code) {
        switch (code) {
            case OpCode::PushNum:
            case OpCode::Store:
            case OpCode::AddL:
            case OpCode::SubL:
            case OpCode::MulL:
            case OpCode::DivL:
            case OpCode::DivC:
            case OpCode::RDivC:
            case OpCode::LoadDivC:
                return true;
            default:
                return false;
        }
    }

    // Whether a step calls a function.
    static bool Calls(const BulkStep& s) {
        if (s.run) return false;
        const Unary u = UnaryOf(s);
        if (u.id >= 0) return u.id != kSqr && u.id != kAbs;
        return !Native(s.op.code) && Comparison(s) < 0 && !Jumps(s.op.code) && s.op.code != OpCode::Return;
    }

    static bool Jumps(OpCode code) { return code == OpCode::Jump || code == OpCode::JumpIfFalse; }

    // A comparison with a constant: its BinaryOp, or -1.
    static int Comparison(const BulkStep& s) {
        const Op& op = s.op;
        const int compared = op.code == OpCode::LoadCompareC ? op.b : op.code == OpCode::BinaryC ? op.a : -1;
        return compared >= 0 && IsComparison(static_cast<BinaryOp>(compared)) ? compared : -1;
    }

    void Start() {
        // Calls into the maths library are many times slower while something (Qt's start-up)
        // left the upper halves of the vector registers in use (expr/vector_state.h).
        if (HasUpperVectorHalves()) a_.ClearUpperHalves();
        a_.MoveRegister(Cell(0), 0);
        if (framed_) {
            a_.Reserve(kFrame);
            a_.StoreToStack(0, kXOffset);
            a_.SaveArguments(kArgumentsOffset);
        } else if (storesX_) {
            a_.MoveRegister(kXCopy, 0);
        }
        a_.LoadConstant(kWatched, kReach);
        a_.Arithmetic(Arith::Div, kWatched, 0);
        a_.Arithmetic(Arith::Add, kWatched, 0);
        a_.Arithmetic(Arith::Add, kWatched, 0);
    }

    // Where x is when the code gives up without having called anything: in cell 0, unless the
    // program stores into that slot, and then in xmm6, copied there at the start.
    int XRegister() const { return storesX_ ? kXCopy : Cell(0); }

    void Step(std::size_t i) {
        const BulkStep& s = steps_[i];
        at_ = i;
        if (s.run) return Pass(s);
        if (Jumps(s.op.code)) return Jump(s);
        const Unary u = UnaryOf(s);
        if (u.id == kSqr || u.id == kAbs) return InlineUnary(u);
        if (const Library f = LibraryFunction(u.id)) return LibraryCall(f, u, steps_[i + 1].sp);
        if (Native(s.op.code)) return NativeOperation(s);
        if (const int compared = Comparison(s); compared >= 0) return Compare(s, static_cast<BinaryOp>(compared));
        BulkStep* called = called_ + 2 * i;
        called[0] = s;
        called[0].point = BulkMachine::PointFunction(s.op);
        called[1].point = &Stop;
        StepCall(called, steps_[i + 1].sp);
    }

    void Watch(int reg) { a_.Arithmetic(Arith::Add, kWatched, reg); }

    // Whether a non-finite value in `cell`, written by the step being written, is sure to make
    // the next step's result non-finite too: the next step is a pass that takes it through
    // + - * or as a dividend, or squares and scales it on the way to its result. Such a value
    // needs no watch of its own: the next result, or the one after it, is watched.
    bool Propagates(std::int32_t cell) const {
        if (branches_) return false;  // the next step may be reached from elsewhere as well
        const BulkStep& next = steps_[at_ + 1];
        if (!next.run) return false;
        const bool combines = next.combine != Combine::None;
        if (combines && cell == (next.load ? next.sp - 1 : next.sp - 2)) return true;
        if (cell != (next.load ? next.at : next.sp - 1)) return false;
        // A divisor taken as it stands would hide it (1 / infinity is 0).
        return !(next.combine == Combine::Div && !next.square && !next.first);
    }

    void WatchCell(int reg, std::int32_t cell) {
        if (!Propagates(cell)) Watch(reg);
    }

    // "*m + a" on a register; multiplying by 1 and adding -0 change no value and are left out.
    void Affine(int reg, double m, double add) {
        if (!Is(m, 1.0)) a_.ArithmeticConstant(Arith::Mul, reg, m);
        if (!Is(add, -0.0)) a_.ArithmeticConstant(Arith::Add, reg, add);
    }

    static Arith ArithOf(Combine c) {
        switch (c) {
            case Combine::Add:
                return Arith::Add;
            case Combine::Sub:
                return Arith::Sub;
            case Combine::Mul:
                return Arith::Mul;
            default:
                return Arith::Div;
        }
    }

    // v = the source, squared, *m1 + a1; combined into the cell below as `left op v`, or
    // written as the new top; then *m2 + a2. What the lanes watch is watched.
    void Pass(const BulkStep& s) {
        const std::int32_t source = s.load ? s.at : s.sp - 1;
        if (s.combine == Combine::None) {
            const int to = Cell(s.load ? s.sp : s.sp - 1);
            a_.MoveRegister(to, Cell(source));
            if (s.square) a_.Arithmetic(Arith::Mul, to, to);
            if (s.first) Affine(to, s.m1, s.a1);
            if (s.second) Affine(to, s.m2, s.a2);
            return WatchCell(to, s.load ? s.sp : s.sp - 1);
        }
        const std::int32_t leftCell = s.load ? s.sp - 1 : s.sp - 2;
        const int left = Cell(leftCell);
        a_.MoveRegister(0, Cell(source));
        if (s.square) a_.Arithmetic(Arith::Mul, 0, 0);
        if (s.first) Affine(0, s.m1, s.a1);
        a_.Arithmetic(ArithOf(s.combine), left, 0);
        if (s.second) Affine(left, s.m2, s.a2);
        const bool divisorWatched = s.combine == Combine::Div && (s.square || s.first);  // 1 / infinity hides it
        if (Propagates(leftCell)) {
            if (divisorWatched) Watch(0);
            return;
        }
        if (divisorWatched) {
            a_.MoveRegister(1, left);
            a_.Arithmetic(Arith::Add, 1, 0);
            return Watch(1);
        }
        Watch(left);
    }

    // The square root and the absolute value are one instruction each, with the built-in's
    // bits; a negative argument of the root gives a NaN, which sends the point the general way
    // as the built-in's error does.
    void InlineUnary(const Unary& u) {
        const int to = Cell(u.to);
        if (u.id == kSqr) {
            a_.Arithmetic(Arith::Sqrt, to, Cell(u.from));
        } else {
            a_.MoveRegister(to, Cell(u.from));
            a_.AbsoluteValue(to);
        }
        WatchCell(to, u.to);
    }

    // The operations on the top with a constant or a frame slot, as the one-point run does them.
    void NativeOperation(const BulkStep& s) {
        const Op& op = s.op;
        const int top = Cell(s.sp - 1);
        switch (op.code) {
            case OpCode::PushNum:
                return a_.LoadConstant(Cell(s.sp), op.d);
            case OpCode::Store:
                return a_.MoveRegister(Cell(op.a), top);
            case OpCode::AddL:
            case OpCode::SubL:
            case OpCode::MulL:
            case OpCode::DivL: {
                const Combine c[] = {Combine::Add, Combine::Sub, Combine::Mul, Combine::Div};
                const int which = op.code == OpCode::AddL   ? 0
                                  : op.code == OpCode::SubL ? 1
                                  : op.code == OpCode::MulL ? 2
                                                            : 3;
                a_.Arithmetic(ArithOf(c[which]), top, Cell(op.a));
                break;
            }
            case OpCode::DivC:
                a_.ArithmeticConstant(Arith::Div, top, op.d);
                break;
            case OpCode::RDivC:
                a_.LoadConstant(0, op.d);
                a_.Arithmetic(Arith::Div, 0, top);
                a_.MoveRegister(top, 0);
                break;
            default:  // LoadDivC
                a_.MoveRegister(Cell(s.sp), Cell(op.a));
                a_.ArithmeticConstant(Arith::Div, Cell(s.sp), op.d);
                return WatchCell(Cell(s.sp), s.sp);
        }
        WatchCell(top, s.sp - 1);
    }

    // JumpIfFalse takes the top away and jumps where it was 0 (a NaN counts as true).
    void Jump(const BulkStep& s) {
        const Assembler::Label target = labels_[static_cast<std::size_t>(s.op.a)];
        if (s.op.code == OpCode::Jump) return a_.JumpTo(target);
        a_.JumpIfZero(Cell(s.sp - 1), target);
    }

    // A comparison of a cell with a constant gives -1 or 0: the mask cmpsd makes, ANDed with -1.
    // "a > c" is "c < a", so that a NaN compares false as it does in C++.
    void Compare(const BulkStep& s, BinaryOp compared) {
        const bool loads = s.op.code == OpCode::LoadCompareC;
        const int from = Cell(loads ? s.op.a : s.sp - 1), to = Cell(loads ? s.sp : s.sp - 1);
        a_.LoadConstant(1, s.op.d);
        switch (compared) {
            case BinaryOp::Gt:
            case BinaryOp::Ge:
                a_.Compare(1, from, compared == BinaryOp::Gt ? 1 : 2);
                a_.MoveRegister(0, 1);
                break;
            default:
                a_.MoveRegister(0, from);
                a_.Compare(0, 1,
                           compared == BinaryOp::Eq   ? 0
                           : compared == BinaryOp::Ne ? 4
                           : compared == BinaryOp::Lt ? 1
                                                      : 2);
                break;
        }
        a_.AndConstant(0, -1.0);
        a_.MoveRegister(to, 0);
    }

    // The cells below `count` but `skip` to the stack and back: a call keeps no xmm register.
    void Spill(std::int32_t count, std::int32_t skip) {
        for (std::int32_t c = 0; c < count; ++c)
            if (c != skip) a_.StoreToStack(Cell(c), 8 * c);
        a_.StoreToStack(kWatched, kWatchedOffset);
    }
    void Refill(std::int32_t count, std::int32_t skip) {
        a_.LoadFromStack(kWatched, kWatchedOffset);
        for (std::int32_t c = 0; c < count; ++c)
            if (c != skip) a_.LoadFromStack(Cell(c), 8 * c);
    }

    // A library function on a cell: the cells the next step reads survive the call.
    void LibraryCall(Library f, const Unary& u, std::int32_t nextSp) {
        Spill(nextSp, u.to);
        a_.MoveRegister(0, Cell(u.from));
        a_.Call(reinterpret_cast<const void*>(f));
        Refill(nextSp, u.to);
        a_.MoveRegister(Cell(u.to), 0);
        Watch(0);
    }

    // Any other operation through its one-point function, on the cells in memory: the cells in
    // use go down before the call and the cells the next step uses come back.
    void StepCall(const BulkStep* called, std::int32_t nextSp) {
        Spill(called->sp, -1);
        a_.CallWithStack(reinterpret_cast<const void*>(called->point), called);  // xmm0 = 0 + its result
        Refill(nextSp, -1);
        Watch(0);
    }

    // The result, minus (watched - watched): 0 while every watched result was finite, which
    // leaves every result as it is (even -0), and a NaN otherwise.
    void Finish(const BulkStep& s, Assembler::Label failed) {
        a_.Arithmetic(Arith::Sub, kWatched, kWatched);
        a_.MoveRegister(0, Cell(s.op.a < 0 ? s.sp - 1 : s.op.a));
        a_.Arithmetic(Arith::Sub, 0, kWatched);
        a_.JumpIfNaN(0, failed);
        if (framed_) a_.Release(kFrame);
        a_.ClearEax();
        a_.Return();
    }

    const std::vector<BulkStep>& steps_;
    BulkStep* called_;
    bool branches_ = false;
    std::vector<Assembler::Label> labels_;
    bool framed_ = false;
    bool storesX_ = false;
    std::size_t at_ = 0;  // the step being written
    Assembler a_;
};

bool HasCode(const Op& op) {
    switch (op.code) {
        case OpCode::Jump:
        case OpCode::JumpIfFalse:
        case OpCode::Return:
        case OpCode::LoadCompareC:
        case OpCode::BinaryC:  // a comparison written out, any other operator through its function
            return true;
        default:  // a pass, or an operation with a one-point function
            return BulkMachine::PassOf(op).has_value() || BulkMachine::PointFunction(op) != nullptr;
    }
}

// The steps of a program with forward jumps, one an operation, each with the cells in use
// before it (-1 where no path leads); empty when an operation has no code here, a place is
// reached with two depths, or the cells do not fit in the registers.
std::vector<BulkStep> StepsOf(const Program& program) {
    const auto& code = program.code;
    std::vector<BulkStep> steps(code.size());
    std::vector<std::int32_t> arriving(code.size(), -1);
    const auto fits = [](std::int32_t cells) { return cells >= 0 && cells <= std::int32_t{BulkMachine::kPointCells}; };
    std::int32_t sp = program.frameSize;
    bool reached = true;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const Op& op = code[i];
        if (arriving[i] >= 0) {
            if (reached && arriving[i] != sp) return {};
            sp = arriving[i];
            reached = true;
        }
        // An operation a pass holds becomes that pass, as in a plan.
        if (const auto pass = BulkMachine::PassOf(op)) steps[i] = *pass;
        steps[i].op = op;
        steps[i].sp = reached ? sp : -1;
        if (!reached) continue;
        if (!HasCode(op) || !fits(sp + 1) || sp < program.frameSize) return {};
        sp += BulkMachine::StackEffect(op);
        if (op.code == OpCode::Jump || op.code == OpCode::JumpIfFalse) {
            const auto target = static_cast<std::size_t>(op.a);
            if (op.a <= static_cast<std::int32_t>(i) || target >= code.size()) return {};
            if (arriving[target] >= 0 && arriving[target] != sp) return {};
            arriving[target] = sp;
        }
        reached = op.code != OpCode::Jump && op.code != OpCode::Return;
    }
    if (reached) return {};  // the last operation must end the run
    return steps;
}

}  // namespace

std::shared_ptr<const PointCode> PointCode::Make(const BulkPlan& plan, Entry otherwise) {
    if (!plan.points) return nullptr;
    return Make(plan.steps, false, otherwise);
}

std::shared_ptr<const PointCode> PointCode::Make(const Program& program, Entry otherwise) {
    if (!program.clearSlots.empty()) return nullptr;
    const std::vector<BulkStep> steps = StepsOf(program);
    if (steps.empty()) return nullptr;
    return Make(steps, true, otherwise);
}

std::shared_ptr<const PointCode> PointCode::Make(const std::vector<BulkStep>& steps, bool branches, Entry otherwise) {
    if (!otherwise || !MachineCodeAvailable()) return nullptr;
    auto code = std::make_shared<PointCode>();
    code->called_ = std::make_unique<BulkStep[]>(2 * steps.size());
    std::vector<std::uint8_t> bytes = Writer(steps, branches, code->called_.get()).Write(otherwise);
    // The lanes' code follows in the same block, on a 16-byte boundary (its constants are
    // aligned within it, and read relative to its own instructions).
    Writer lanes(steps, branches, code->called_.get());
    std::size_t lanesAt = 0;
    if (lanes.Packable()) {
        bytes.resize((bytes.size() + 15) / 16 * 16, 0xcc);
        lanesAt = bytes.size();
        const std::vector<std::uint8_t> more = lanes.WriteLanes();
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    code->block_ = ExecutableBlock::Make(bytes);
    if (!code->block_) return nullptr;
    const auto* start = static_cast<const unsigned char*>(code->block_->start());
    code->entry_ = reinterpret_cast<Entry>(const_cast<unsigned char*>(start));
    if (lanesAt != 0) code->lanes_ = reinterpret_cast<Lanes>(const_cast<unsigned char*>(start + lanesAt));
    return code;
}

}  // namespace qv::script
