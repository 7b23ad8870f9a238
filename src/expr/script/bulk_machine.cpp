#include "expr/script/bulk_machine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "expr/script/builtins.h"
#include "expr/script/numeric_ops.h"

namespace qv::script {
namespace {

using Lanes = std::size_t;

// The most arguments a built-in takes.
constexpr int kMaxBuiltinArgs = 8;

void Fill(double* cell, Lanes n, double v) { std::fill(cell, cell + n, v); }

// The unchecked operations of the one-point run, each result added to its lane's sum.
template <class F>
void Watched(double* left, const double* right, double* sums, Lanes n, F f) {
    for (Lanes i = 0; i < n; ++i) {
        left[i] = f(left[i], right[i]);
        sums[i] += left[i];
    }
}

template <class F>
void WatchedByConstant(double* left, double d, double* sums, Lanes n, F f) {
    for (Lanes i = 0; i < n; ++i) {
        left[i] = f(left[i], d);
        sums[i] += left[i];
    }
}

// The same operations as num::unchecked, as values; closures, so that each loop inlines its own.
constexpr auto Plus = [](double a, double b) { return a + b; };
constexpr auto Minus = [](double a, double b) { return a - b; };
constexpr auto Times = [](double a, double b) { return a * b; };
constexpr auto Over = [](double a, double b) { return a / b; };
constexpr auto Power = [](double a, double b) { return b == 2 ? a * a : std::pow(a, b); };

// An operation that may fail in some lanes: a failed lane is marked, its value kept.
template <class F>
void Checked(double* top, std::uint8_t* bad, Lanes n, F f) {
    for (Lanes i = 0; i < n; ++i) bad[i] = static_cast<std::uint8_t>(bad[i] | (f(top[i], i) != 0));
}

template <int Id>
void UnaryLanes(double* top, std::uint8_t* bad, Lanes n) {
    for (Lanes i = 0; i < n; ++i) {
        const UnaryResult r = CallUnaryBuiltin(Id, top[i]);
        top[i] = r.value;
        bad[i] = static_cast<std::uint8_t>(bad[i] | (r.error != 0));
    }
}

using UnaryLoop = void (*)(double*, std::uint8_t*, Lanes);

// One loop for each built-in, the switch on the id resolved outside the lanes.
constexpr UnaryLoop kUnaryLoops[] = {
    &UnaryLanes<kAbs>,  &UnaryLanes<kAtn>,  &UnaryLanes<kCos>,  &UnaryLanes<kSin>,
    &UnaryLanes<kTan>,  &UnaryLanes<kExp>,  &UnaryLanes<kLog>,  &UnaryLanes<kSqr>,
    &UnaryLanes<kInt>,  &UnaryLanes<kFix>,  &UnaryLanes<kSgn>,  &UnaryLanes<kRound>,
    &UnaryLanes<kCInt>, &UnaryLanes<kCLng>, &UnaryLanes<kCDbl>, &UnaryLanes<kCBool>,
};

void Unary(int id, double* top, std::uint8_t* bad, Lanes n) {
    if (id >= 0 && static_cast<std::size_t>(id) < std::size(kUnaryLoops)) {
        kUnaryLoops[static_cast<std::size_t>(id)](top, bad, n);
        return;
    }
    Checked(top, bad, n, [id](double& v, Lanes) {
        const UnaryResult r = CallUnaryBuiltin(id, v);
        v = r.value;
        return r.error;
    });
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

bool BulkMachine::Run(const Program& program, const double* x, std::size_t n, double* out, std::uint8_t* redo) {
    if (n == 0) return true;
    if (n > kLanes || !Supports(program)) return false;
    const std::size_t frameSize = static_cast<std::size_t>(program.frameSize);
    const std::size_t need = (frameSize + static_cast<std::size_t>(program.maxStack) + 2) * kLanes;
    if (cells_.size() < need) cells_.resize(need);
    std::fill(sums_, sums_ + n, 0.0);
    std::fill(bad_, bad_ + n, std::uint8_t{0});
    std::copy(x, x + n, Cell(0));
    for (const std::int32_t slot : program.clearSlots) Fill(Cell(static_cast<std::size_t>(slot)), n, 0.0);

    const auto allRedo = [&] {
        std::fill(redo, redo + n, std::uint8_t{1});
        return true;
    };
    std::size_t sp = frameSize;  // cells in use; the top is Cell(sp - 1)
    const auto frame = [&](const Op& op) { return Cell(static_cast<std::size_t>(op.a)); };
    const auto push = [&]() { return Cell(sp++); };
    const auto pushCopy = [&](const double* from) {
        double* to = push();
        std::copy(from, from + n, to);
        return to;
    };
    const Op* const code = program.code.data();
    for (const Op* ip = code;;) {
        const Op& op = *ip++;
        double* top = sp > 0 ? Cell(sp - 1) : nullptr;
        switch (op.code) {
            case OpCode::PushNum:
                Fill(push(), n, op.d);
                break;
            case OpCode::PushStr:
            case OpCode::PushEmpty:
                Fill(push(), n, 0.0);
                break;
            case OpCode::PushBool:
                Fill(push(), n, num::Truth(op.a != 0));
                break;
            case OpCode::Load:
                pushCopy(frame(op));
                break;
            case OpCode::Store:
                std::copy(top, top + n, frame(op));
                --sp;
                break;
            case OpCode::Neg:
                for (Lanes i = 0; i < n; ++i) top[i] = -top[i];
                break;
            case OpCode::Not:
                Checked(top, bad_, n, [](double& v, Lanes) { return num::Not(v); });
                break;
#define QV_BULK_ARITHMETIC(NAME, F)                \
    case OpCode::NAME:                             \
        Watched(Cell(sp - 2), top, sums_, n, F);   \
        --sp;                                      \
        break;                                     \
    case OpCode::NAME##C:                          \
        WatchedByConstant(top, op.d, sums_, n, F); \
        break;                                     \
    case OpCode::NAME##L:                          \
        Watched(top, frame(op), sums_, n, F);      \
        break;
                QV_BULK_ARITHMETIC(Add, Plus)
                QV_BULK_ARITHMETIC(Sub, Minus)
                QV_BULK_ARITHMETIC(Mul, Times)
                QV_BULK_ARITHMETIC(Div, Over)
                QV_BULK_ARITHMETIC(Pow, Power)
#undef QV_BULK_ARITHMETIC
            case OpCode::RSubC:
                WatchedByConstant(top, op.d, sums_, n, [](double a, double d) { return d - a; });
                break;
            case OpCode::RDivC:
                WatchedByConstant(top, op.d, sums_, n, [](double a, double d) { return d / a; });
                break;
            case OpCode::Square:
                Watched(top, top, sums_, n, Times);
                break;
            case OpCode::LoadSquare:
                top = pushCopy(frame(op));
                Watched(top, top, sums_, n, Times);
                break;
            case OpCode::LoadAddC:
                WatchedByConstant(pushCopy(frame(op)), op.d, sums_, n, Plus);
                break;
            case OpCode::LoadSubC:
                WatchedByConstant(pushCopy(frame(op)), op.d, sums_, n, Minus);
                break;
            case OpCode::LoadMulC:
                WatchedByConstant(pushCopy(frame(op)), op.d, sums_, n, Times);
                break;
            case OpCode::LoadDivC:
                WatchedByConstant(pushCopy(frame(op)), op.d, sums_, n, Over);
                break;
            case OpCode::LoadBuiltin:
                Unary(op.b, pushCopy(frame(op)), bad_, n);
                break;
            case OpCode::LoadCompareC: {
                const auto binary = static_cast<BinaryOp>(op.b);
                Checked(pushCopy(frame(op)), bad_, n, [&](double& v, Lanes) { return ApplyNumeric(binary, v, op.d); });
                break;
            }
            case OpCode::Binary: {
                const auto binary = static_cast<BinaryOp>(op.a);
                Checked(Cell(sp - 2), bad_, n, [&](double& v, Lanes i) { return ApplyNumeric(binary, v, top[i]); });
                --sp;
                break;
            }
            case OpCode::BinaryC: {
                const auto binary = static_cast<BinaryOp>(op.a);
                Checked(top, bad_, n, [&](double& v, Lanes) { return ApplyNumeric(binary, v, op.d); });
                break;
            }
            case OpCode::Builtin: {
                if (op.b == 1) {
                    Unary(op.a, top, bad_, n);
                    break;
                }
                const std::size_t argc = static_cast<std::size_t>(op.b);
                double* first = Cell(sp - argc);
                Checked(first, bad_, n, [&](double& v, Lanes i) {
                    double args[kMaxBuiltinArgs] = {};
                    for (std::size_t k = 0; k < argc; ++k) args[k] = Cell(sp - argc + k)[i];
                    return CallBuiltin(op.a, args, op.b, v);
                });
                sp -= argc - 1;
                break;
            }
            case OpCode::Fail:
                return allRedo();
            case OpCode::Jump:
                ip = code + op.a;
                break;
            case OpCode::JumpIfFalse: {
                // The lanes still running must agree; a lane already failed is run again anyway.
                int branch = -1;
                for (Lanes i = 0; i < n; ++i) {
                    if (bad_[i]) continue;
                    const int taken = top[i] != 0 ? 0 : 1;
                    if (branch >= 0 && taken != branch) return allRedo();
                    branch = taken;
                }
                if (branch < 0) return allRedo();
                --sp;
                if (branch == 1) ip = code + op.a;
                break;
            }
            case OpCode::Return: {
                const double* result = op.a < 0 ? top : frame(op);
                for (Lanes i = 0; i < n; ++i) {
                    out[i] = result[i];
                    redo[i] = static_cast<std::uint8_t>(bad_[i] != 0 || !std::isfinite(sums_[i]));
                }
                return true;
            }
            case OpCode::Call:
            case OpCode::CallOrEmpty:
                return allRedo();  // refused by Supports
        }
    }
}

}  // namespace qv::script
