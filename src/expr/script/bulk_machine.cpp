#include "expr/script/bulk_machine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "expr/script/builtins.h"
#include "expr/script/numeric_ops.h"

namespace qv::script {
namespace {

constexpr std::size_t kLanes = BulkMachine::kLanes;

// The most arguments a built-in takes.
constexpr int kMaxBuiltinArgs = 8;

// Every loop below runs over a whole block, a count the compiler knows, through pointers that
// never alias, with no call and no branch in the arithmetic ones: so it becomes vector code.

void Fill(double* __restrict cell, double v) {
    for (std::size_t i = 0; i < kLanes; ++i) cell[i] = v;
}

void Copy(double* __restrict to, const double* __restrict from) {
    for (std::size_t i = 0; i < kLanes; ++i) to[i] = from[i];
}

// The unchecked operations of the one-point run, each result added to its lane's sum.
template <class F>
[[gnu::always_inline]] inline void Watched(double* __restrict left, const double* __restrict right,
                                           double* __restrict sums, F f) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double r = f(left[i], right[i]);
        left[i] = r;
        sums[i] += r;
    }
}

template <class F>
[[gnu::always_inline]] inline void WatchedByConstant(double* __restrict left, double d, double* __restrict sums, F f) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double r = f(left[i], d);
        left[i] = r;
        sums[i] += r;
    }
}

// A frame slot pushed and combined with a constant in the same pass.
template <class F>
[[gnu::always_inline]] inline void WatchedLoad(double* __restrict to, const double* __restrict from, double d,
                                               double* __restrict sums, F f) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double r = f(from[i], d);
        to[i] = r;
        sums[i] += r;
    }
}

// The same operations as num::unchecked, as values; closures, so that each loop inlines its own.
constexpr auto Plus = [](double a, double b) { return a + b; };
constexpr auto Minus = [](double a, double b) { return a - b; };
constexpr auto Times = [](double a, double b) { return a * b; };
constexpr auto Over = [](double a, double b) { return a / b; };
constexpr auto Power = [](double a, double b) { return b == 2 ? a * a : std::pow(a, b); };
constexpr auto Squared = [](double a, double) { return a * a; };
constexpr auto RMinus = [](double a, double d) { return d - a; };
constexpr auto ROver = [](double a, double d) { return d / a; };

void Square(double* __restrict v, double* __restrict sums) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double r = v[i] * v[i];
        v[i] = r;
        sums[i] += r;
    }
}

// A constant exponent is known before the lanes: 2 squares, as the one-point run does.
void PowerByConstant(double* __restrict v, double d, double* __restrict sums) {
    if (d == 2) {
        Square(v, sums);
        return;
    }
    WatchedByConstant(v, d, sums, [](double a, double b) { return std::pow(a, b); });
}

constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();

// A lane whose operation failed gets a NaN in its sum, which keeps it from being clean.
[[gnu::always_inline]] inline double Failure(int error) { return error != 0 ? kFailed : 0.0; }

void MarkFailures(double* __restrict sums, const int* __restrict errors) {
    for (std::size_t i = 0; i < kLanes; ++i) sums[i] += Failure(errors[i]);
}

// One loop for each operator of the checked kind, the switch on the operator resolved outside
// the lanes; a failed lane is marked, its value kept.
template <BinaryOp B>
void BinaryLanes(double* __restrict left, const double* __restrict right, double* __restrict sums) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        double v = left[i];
        const int e = ApplyNumeric(B, v, right[i]);
        left[i] = v;
        sums[i] += Failure(e);
    }
}

template <BinaryOp B>
void BinaryByConstantLanes(double* __restrict left, double d, double* __restrict sums) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        double v = left[i];
        const int e = ApplyNumeric(B, v, d);
        left[i] = v;
        sums[i] += Failure(e);
    }
}

using BinaryLoop = void (*)(double*, const double*, double*);
using BinaryByConstantLoop = void (*)(double*, double, double*);

template <std::size_t... B>
constexpr auto BinaryLoops(std::index_sequence<B...>) {
    return std::array<BinaryLoop, sizeof...(B)>{&BinaryLanes<static_cast<BinaryOp>(B)>...};
}

template <std::size_t... B>
constexpr auto BinaryByConstantLoops(std::index_sequence<B...>) {
    return std::array<BinaryByConstantLoop, sizeof...(B)>{&BinaryByConstantLanes<static_cast<BinaryOp>(B)>...};
}

constexpr std::size_t kBinaryOps = static_cast<std::size_t>(BinaryOp::Imp) + 1;
constexpr auto kBinaryLoops = BinaryLoops(std::make_index_sequence<kBinaryOps>());
constexpr auto kBinaryByConstantLoops = BinaryByConstantLoops(std::make_index_sequence<kBinaryOps>());

void Binary(std::int32_t op, double* left, const double* right, double* sums) {
    const auto at = static_cast<std::size_t>(op);
    if (at < kBinaryOps) {
        kBinaryLoops[at](left, right, sums);
        return;
    }
    std::fill(sums, sums + kLanes, kFailed);  // no such operator: the one-point run says why
}

void BinaryByConstant(std::int32_t op, double* left, double d, double* sums) {
    const auto at = static_cast<std::size_t>(op);
    if (at < kBinaryOps) {
        kBinaryByConstantLoops[at](left, d, sums);
        return;
    }
    std::fill(sums, sums + kLanes, kFailed);
}

template <int Id>
void UnaryLanes(double* __restrict top, double* __restrict sums) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const UnaryResult r = CallUnaryBuiltin(Id, top[i]);
        top[i] = r.value;
        sums[i] += Failure(r.error);
    }
}

using UnaryLoop = void (*)(double*, double*);

// One loop for each built-in, the switch on the id resolved outside the lanes.
constexpr UnaryLoop kUnaryLoops[] = {
    &UnaryLanes<kAbs>,  &UnaryLanes<kAtn>,  &UnaryLanes<kCos>,  &UnaryLanes<kSin>,
    &UnaryLanes<kTan>,  &UnaryLanes<kExp>,  &UnaryLanes<kLog>,  &UnaryLanes<kSqr>,
    &UnaryLanes<kInt>,  &UnaryLanes<kFix>,  &UnaryLanes<kSgn>,  &UnaryLanes<kRound>,
    &UnaryLanes<kCInt>, &UnaryLanes<kCLng>, &UnaryLanes<kCDbl>, &UnaryLanes<kCBool>,
};

void Unary(int id, double* top, double* sums) {
    if (id >= 0 && static_cast<std::size_t>(id) < std::size(kUnaryLoops)) {
        kUnaryLoops[static_cast<std::size_t>(id)](top, sums);
        return;
    }
    for (std::size_t i = 0; i < kLanes; ++i) {
        const UnaryResult r = CallUnaryBuiltin(id, top[i]);
        top[i] = r.value;
        sums[i] += Failure(r.error);
    }
}

void NotLanes(double* __restrict top, double* __restrict sums) {
    int errors[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i) errors[i] = num::Not(top[i]);
    MarkFailures(sums, errors);
}

// A built-in of several arguments, lying in consecutive cells; the result replaces the first.
void BuiltinLanes(int id, double* first, int argc, double* sums) {
    int errors[kLanes];
    const auto count = static_cast<std::size_t>(argc);
    for (std::size_t i = 0; i < kLanes; ++i) {
        double args[kMaxBuiltinArgs] = {};
        for (std::size_t k = 0; k < count; ++k) args[k] = first[k * kLanes + i];
        double out = first[i];
        errors[i] = CallBuiltin(id, args, argc, out);
        first[i] = out;
    }
    MarkFailures(sums, errors);
}

}  // namespace

bool BulkMachine::Supports(const Program& program) {
    for (std::size_t at = 0; at < program.code.size(); ++at) {
        const Op& op = program.code[at];
        switch (op.code) {
            case OpCode::Call:
            case OpCode::CallOrEmpty:
            case OpCode::PushStr:
                return false;
            // Only forward jumps: every lane then runs each operation at most once.
            case OpCode::Jump:
            case OpCode::JumpIfFalse:
                if (op.a <= static_cast<std::int32_t>(at)) return false;
                break;
            case OpCode::Builtin:
                if (op.b < 1 || op.b > kMaxBuiltinArgs) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

bool BulkMachine::Run(const Program& program, const double* x) {
    Start(program, x);
    return Exec(program);
}

// An OR of the bits of s - s, which are all zero exactly when s is finite: no branch, so the
// loop is vector code.
bool BulkMachine::AllClean() const {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kLanes; ++i) bits |= std::bit_cast<std::uint64_t>(sums_[i] - sums_[i]);
    return bits == 0;
}

void BulkMachine::Start(const Program& program, const double* x) {
    const std::size_t frameSize = static_cast<std::size_t>(program.frameSize);
    const std::size_t need = (frameSize + static_cast<std::size_t>(program.maxStack) + 2) * kLanes;
    if (cells_.size() < need) cells_.resize(need);
    Fill(sums_, 0.0);
    Copy(Cell(0), x);
    for (const std::int32_t s : program.clearSlots) Fill(Cell(static_cast<std::size_t>(s)), 0.0);
}

// Runs the program over the block; false when the lanes must each run on their own. On success
// result_ points at the block's values.
bool BulkMachine::Exec(const Program& program) {
    std::size_t sp = static_cast<std::size_t>(program.frameSize);  // cells in use; the top is Cell(sp - 1)
    const auto frame = [&](const Op& op) { return Cell(static_cast<std::size_t>(op.a)); };
    const auto push = [&]() { return Cell(sp++); };
    const Op* const code = program.code.data();
    for (const Op* ip = code;;) {
        const Op& op = *ip++;
        double* top = sp > 0 ? Cell(sp - 1) : nullptr;
        switch (op.code) {
            case OpCode::PushNum:
            case OpCode::PushParam:
                Fill(push(), op.d);
                break;
            case OpCode::PushStr:
            case OpCode::PushEmpty:
                Fill(push(), 0.0);
                break;
            case OpCode::PushBool:
                Fill(push(), num::Truth(op.a != 0));
                break;
            case OpCode::Load:
                Copy(push(), frame(op));
                break;
            case OpCode::Store:
                Copy(frame(op), top);
                --sp;
                break;
            case OpCode::Neg:
                for (std::size_t i = 0; i < kLanes; ++i) top[i] = -top[i];
                break;
            case OpCode::Not:
                NotLanes(top, sums_);
                break;
#define QV_BULK_ARITHMETIC(NAME, F)           \
    case OpCode::NAME:                        \
        Watched(Cell(sp - 2), top, sums_, F); \
        --sp;                                 \
        break;                                \
    case OpCode::NAME##L:                     \
        Watched(top, frame(op), sums_, F);    \
        break;
                QV_BULK_ARITHMETIC(Add, Plus)
                QV_BULK_ARITHMETIC(Sub, Minus)
                QV_BULK_ARITHMETIC(Mul, Times)
                QV_BULK_ARITHMETIC(Div, Over)
                QV_BULK_ARITHMETIC(Pow, Power)
#undef QV_BULK_ARITHMETIC
            case OpCode::AddC:
                WatchedByConstant(top, op.d, sums_, Plus);
                break;
            case OpCode::SubC:
                WatchedByConstant(top, op.d, sums_, Minus);
                break;
            case OpCode::MulC:
                WatchedByConstant(top, op.d, sums_, Times);
                break;
            case OpCode::DivC:
                WatchedByConstant(top, op.d, sums_, Over);
                break;
            case OpCode::PowC:
                PowerByConstant(top, op.d, sums_);
                break;
            case OpCode::RSubC:
                WatchedByConstant(top, op.d, sums_, RMinus);
                break;
            case OpCode::RDivC:
                WatchedByConstant(top, op.d, sums_, ROver);
                break;
            case OpCode::Square:
                Square(top, sums_);
                break;
            case OpCode::LoadSquare:
                WatchedLoad(push(), frame(op), 0.0, sums_, Squared);
                break;
            case OpCode::LoadAddC:
                WatchedLoad(push(), frame(op), op.d, sums_, Plus);
                break;
            case OpCode::LoadSubC:
                WatchedLoad(push(), frame(op), op.d, sums_, Minus);
                break;
            case OpCode::LoadMulC:
                WatchedLoad(push(), frame(op), op.d, sums_, Times);
                break;
            case OpCode::LoadDivC:
                WatchedLoad(push(), frame(op), op.d, sums_, Over);
                break;
            case OpCode::LoadBuiltin:
                top = push();
                Copy(top, frame(op));
                Unary(op.b, top, sums_);
                break;
            case OpCode::LoadCompareC:
                top = push();
                Copy(top, frame(op));
                BinaryByConstant(op.b, top, op.d, sums_);
                break;
            case OpCode::Binary:
                Binary(op.a, Cell(sp - 2), top, sums_);
                --sp;
                break;
            case OpCode::BinaryC:
                BinaryByConstant(op.a, top, op.d, sums_);
                break;
            case OpCode::Builtin: {
                if (op.b == 1) {
                    Unary(op.a, top, sums_);
                    break;
                }
                const std::size_t argc = static_cast<std::size_t>(op.b);
                BuiltinLanes(op.a, Cell(sp - argc), op.b, sums_);
                sp -= argc - 1;
                break;
            }
            case OpCode::Jump:
                ip = code + op.a;
                break;
            case OpCode::JumpIfFalse: {
                // The clean lanes must agree; the others are run again anyway.
                int branch = -1;
                for (std::size_t i = 0; i < kLanes; ++i) {
                    if (!LaneClean(i)) continue;
                    const int taken = top[i] != 0 ? 0 : 1;
                    if (branch >= 0 && taken != branch) return false;
                    branch = taken;
                }
                if (branch < 0) return false;
                --sp;
                if (branch == 1) ip = code + op.a;
                break;
            }
            case OpCode::Return:
                result_ = op.a < 0 ? top : frame(op);
                return true;
            case OpCode::Fail:
            case OpCode::Call:
            case OpCode::CallOrEmpty:
                return false;  // Supports refuses the calls; a failure's error is the one-point run's
        }
    }
}

}  // namespace qv::script
