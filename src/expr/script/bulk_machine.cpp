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

// The constants of a fused pass, read into locals: the lanes' stores could otherwise alias them.
struct Affines {
    double m1, a1, m2, a2;
};

using Combine = BulkStep::Combine;

template <bool Sq, bool F1>
[[gnu::always_inline]] inline double Before(double v, const Affines& k) {
    (void)k;
    if constexpr (Sq) v = v * v;
    if constexpr (F1) v = v * k.m1 + k.a1;
    return v;
}

template <Combine C, bool F2>
[[gnu::always_inline]] inline double After(double left, double v, const Affines& k) {
    (void)left;
    (void)k;
    double r = v;
    if constexpr (C == Combine::Add) r = left + v;
    if constexpr (C == Combine::Sub) r = left - v;
    if constexpr (C == Combine::Mul) r = left * v;
    if constexpr (C == Combine::Div) r = left / v;
    if constexpr (F2) r = r * k.m2 + k.a2;
    return r;
}

// Only the pass's last result is watched: an infinity or a NaN met on the way stays non-finite
// through a square, "+c", "*c" and the combination, except a divisor, which 1 / infinity would
// hide, so a computed divisor is watched as well.
template <bool Sq, bool F1, Combine C, bool F2>
void CombineLanes(double* __restrict left, const double* __restrict right, double* __restrict sums, const Affines k) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double v = Before<Sq, F1>(right[i], k);
        const double r = After<C, F2>(left[i], v, k);
        left[i] = r;
        if constexpr (C == Combine::Div && (Sq || F1))
            sums[i] += r + v;
        else
            sums[i] += r;
    }
}

template <bool Sq, bool F1, bool F2>
void MapLanes(double* __restrict to, const double* __restrict from, double* __restrict sums, const Affines k) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double r = After<Combine::None, F2>(0.0, Before<Sq, F1>(from[i], k), k);
        to[i] = r;
        sums[i] += r;
    }
}

template <bool Sq, bool F1, bool F2>
void InPlaceLanes(double* __restrict v, double* __restrict sums, const Affines k) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        const double r = After<Combine::None, F2>(0.0, Before<Sq, F1>(v[i], k), k);
        v[i] = r;
        sums[i] += r;
    }
}

template <bool Load, bool Sq, bool F1, Combine C, bool F2>
void FusedPass(const BulkStep& s, double* cells, double* sums) {
    const Affines k{s.m1, s.a1, s.m2, s.a2};
    const auto sp = static_cast<std::size_t>(s.sp);
    const auto cell = [cells](std::size_t at) { return cells + at * kLanes; };
    const double* from = Load ? cell(static_cast<std::size_t>(s.at)) : cell(sp - 1);
    if constexpr (C != Combine::None) {
        CombineLanes<Sq, F1, C, F2>(cell(Load ? sp - 1 : sp - 2), from, sums, k);
    } else if constexpr (Load) {
        MapLanes<Sq, F1, F2>(cell(sp), from, sums, k);
    } else {
        InPlaceLanes<Sq, F1, F2>(cell(sp - 1), sums, k);
    }
}

// At one point: the same operations, the result written where the lanes' pass writes it.
template <bool Load, bool Sq, bool F1, Combine C, bool F2>
double PointPass(const BulkStep* step, double* cells, double watched) {
    const BulkStep& s = *step;
    const Affines k{s.m1, s.a1, s.m2, s.a2};
    const auto sp = static_cast<std::size_t>(s.sp);
    const double v = Before<Sq, F1>(cells[Load ? static_cast<std::size_t>(s.at) : sp - 1], k);
    double w = 0;
    if constexpr (C != Combine::None) {
        double& left = cells[Load ? sp - 1 : sp - 2];
        const double r = After<C, F2>(left, v, k);
        left = r;
        w = C == Combine::Div && (Sq || F1) ? r + v : r;
    } else {
        const double r = After<Combine::None, F2>(0.0, v, k);
        cells[Load ? sp : sp - 1] = r;
        w = r;
    }
    return step[1].point(step + 1, cells, watched + w);
}

constexpr double kFailedPoint = std::numeric_limits<double>::quiet_NaN();

// An operation that no pass holds, at one point, with the one-point machine's unchecked
// arithmetic, one function for each operation (and built-in), chosen when the program is planned.
template <OpCode C>
[[gnu::always_inline]] inline double PointResult(const BulkStep& s, double* cells) {
    const Op& op = s.op;
    const auto sp = static_cast<std::size_t>(s.sp);
    double& top = cells[sp - 1];
    if constexpr (C == OpCode::PushNum) {
        cells[sp] = op.d;
        return 0;
    } else if constexpr (C == OpCode::Store) {
        cells[op.a] = top;
        return 0;
    } else if constexpr (C == OpCode::AddL) {
        return top = top + cells[op.a];
    } else if constexpr (C == OpCode::SubL) {
        return top = top - cells[op.a];
    } else if constexpr (C == OpCode::MulL) {
        return top = top * cells[op.a];
    } else if constexpr (C == OpCode::DivL) {
        return top = top / cells[op.a];
    } else if constexpr (C == OpCode::DivC) {
        return top = top / op.d;
    } else if constexpr (C == OpCode::RDivC) {
        return top = op.d / top;
    } else if constexpr (C == OpCode::PowC) {
        return top = Power(top, op.d);
    } else if constexpr (C == OpCode::PowL) {
        return top = Power(top, cells[op.a]);
    } else if constexpr (C == OpCode::Pow) {
        return cells[sp - 2] = Power(cells[sp - 2], top);
    } else if constexpr (C == OpCode::LoadDivC) {
        return cells[sp] = cells[op.a] / op.d;
    } else if constexpr (C == OpCode::BinaryC) {
        // Only what is not + - * / ^: its error is the machine's to tell.
        return ApplyNumeric(static_cast<BinaryOp>(op.a), top, op.d) != 0 ? kFailedPoint : top;
    } else {
        static_assert(C == OpCode::LoadCompareC);
        cells[sp] = cells[op.a];
        return ApplyNumeric(static_cast<BinaryOp>(op.b), cells[sp], op.d) != 0 ? kFailedPoint : cells[sp];
    }
}

template <OpCode C>
double PointOp(const BulkStep* step, double* cells, double watched) {
    const double w = PointResult<C>(*step, cells);
    return step[1].point(step + 1, cells, watched + w);
}

// A one-argument built-in of the top, or of a frame slot pushed; its result is watched too,
// which at worst sends a point to the machine.
template <int Id, bool Load>
double PointUnary(const BulkStep* step, double* cells, double watched) {
    const auto sp = static_cast<std::size_t>(step->sp);
    const UnaryResult r = CallUnaryBuiltin(Id, Load ? cells[step->op.a] : cells[sp - 1]);
    cells[Load ? sp : sp - 1] = r.value;
    return step[1].point(step + 1, cells, watched + (r.error != 0 ? kFailedPoint : r.value));
}

template <bool Load, std::size_t... Id>
constexpr auto PointUnaries(std::index_sequence<Id...>) {
    return std::array<BulkStep::Point, sizeof...(Id)>{&PointUnary<static_cast<int>(Id), Load>...};
}

constexpr std::size_t kUnaryBuiltins = static_cast<std::size_t>(kCBool) + 1;
constexpr auto kPointUnaries = PointUnaries<false>(std::make_index_sequence<kUnaryBuiltins>());
constexpr auto kPointLoadUnaries = PointUnaries<true>(std::make_index_sequence<kUnaryBuiltins>());

// The Return of the top (or of a frame slot): its value when every watched result was finite.
double PointReturn(const BulkStep* step, double* cells, double watched) {
    if (watched - watched != 0) return kFailedPoint;
    const std::int32_t a = step->op.a;
    return cells[a < 0 ? static_cast<std::size_t>(step->sp) - 1 : static_cast<std::size_t>(a)];
}

// The function that runs an operation no pass holds at one point, or null.
BulkStep::Point PointFor(const Op& op) {
    const auto unary = [](const auto& table, int id) -> BulkStep::Point {
        return id >= 0 && static_cast<std::size_t>(id) < table.size() ? table[static_cast<std::size_t>(id)] : nullptr;
    };
    switch (op.code) {
        case OpCode::PushNum:
            return &PointOp<OpCode::PushNum>;
        case OpCode::Store:
            return &PointOp<OpCode::Store>;
        case OpCode::AddL:
            return &PointOp<OpCode::AddL>;
        case OpCode::SubL:
            return &PointOp<OpCode::SubL>;
        case OpCode::MulL:
            return &PointOp<OpCode::MulL>;
        case OpCode::DivL:
            return &PointOp<OpCode::DivL>;
        case OpCode::DivC:
            return &PointOp<OpCode::DivC>;
        case OpCode::RDivC:
            return &PointOp<OpCode::RDivC>;
        case OpCode::PowC:
            return &PointOp<OpCode::PowC>;
        case OpCode::PowL:
            return &PointOp<OpCode::PowL>;
        case OpCode::Pow:
            return &PointOp<OpCode::Pow>;
        case OpCode::LoadDivC:
            return &PointOp<OpCode::LoadDivC>;
        case OpCode::BinaryC:
            return &PointOp<OpCode::BinaryC>;
        case OpCode::LoadCompareC:
            return &PointOp<OpCode::LoadCompareC>;
        case OpCode::LoadBuiltin:
            return unary(kPointLoadUnaries, op.b);
        case OpCode::Builtin:
            return op.b == 1 ? unary(kPointUnaries, op.a) : nullptr;
        default:
            return nullptr;
    }
}

constexpr std::size_t kCombines = 5;

constexpr std::size_t PassIndex(bool load, bool square, bool first, Combine combine, bool second) {
    std::size_t index = load ? 1u : 0u;
    index = index * 2 + (square ? 1u : 0u);
    index = index * 2 + (first ? 1u : 0u);
    index = index * kCombines + static_cast<std::size_t>(combine);
    return index * 2 + (second ? 1u : 0u);
}

template <std::size_t I>
constexpr BulkStep::Run PassAt() {
    constexpr std::size_t second = I % 2, combine = I / 2 % kCombines, first = I / 2 / kCombines % 2,
                          square = I / 2 / kCombines / 2 % 2, load = I / 2 / kCombines / 4;
    return &FusedPass<load != 0, square != 0, first != 0, static_cast<Combine>(combine), second != 0>;
}

template <std::size_t I>
constexpr BulkStep::Point PointPassAt() {
    constexpr std::size_t second = I % 2, combine = I / 2 % kCombines, first = I / 2 / kCombines % 2,
                          square = I / 2 / kCombines / 2 % 2, load = I / 2 / kCombines / 4;
    return &PointPass<load != 0, square != 0, first != 0, static_cast<Combine>(combine), second != 0>;
}

template <std::size_t... I>
constexpr auto Passes(std::index_sequence<I...>) {
    return std::array<BulkStep::Run, sizeof...(I)>{PassAt<I>()...};
}

template <std::size_t... I>
constexpr auto PointPasses(std::index_sequence<I...>) {
    return std::array<BulkStep::Point, sizeof...(I)>{PointPassAt<I>()...};
}

constexpr std::size_t kPassKinds = 2 * 2 * 2 * kCombines * 2;
constexpr auto kPasses = Passes(std::make_index_sequence<kPassKinds>());
constexpr auto kPointPasses = PointPasses(std::make_index_sequence<kPassKinds>());

// A program's operation as the parts of a pass: a load, a square, "*m + a", a combination.
struct Part {
    enum Kind { kLoad, kSquare, kAffine, kCombine, kOther } kind = kOther;
    double m = 1, a = -0.0;
    bool multiplies = false, adds = false;
    BulkStep::Combine combine = BulkStep::Combine::None;
};

Part AffinePart(double m, double a, bool multiplies, bool adds) {
    Part p;
    p.kind = Part::kAffine;
    p.m = m;
    p.a = a;
    p.multiplies = multiplies;
    p.adds = adds;
    return p;
}

Part CombinePart(BulkStep::Combine c) {
    Part p;
    p.kind = Part::kCombine;
    p.combine = c;
    return p;
}

// The parts of an operation on the top alone, or one of its kind Other.
Part TopPart(const Op& op) {
    switch (op.code) {
        case OpCode::Square:
            return Part{Part::kSquare};
        case OpCode::AddC:
            return AffinePart(1, op.d, false, true);
        case OpCode::SubC:
            return AffinePart(1, -op.d, false, true);  // a - c is a + (-c), bit for bit
        case OpCode::MulC:
            return AffinePart(op.d, -0.0, true, false);
        case OpCode::RSubC:
            return AffinePart(-1, op.d, true, true);  // c - v is -v + c
        case OpCode::Neg:
            return AffinePart(-1, -0.0, true, false);
        case OpCode::Add:
            return CombinePart(BulkStep::Combine::Add);
        case OpCode::Sub:
            return CombinePart(BulkStep::Combine::Sub);
        case OpCode::Mul:
            return CombinePart(BulkStep::Combine::Mul);
        case OpCode::Div:
            return CombinePart(BulkStep::Combine::Div);
        default:
            return {};
    }
}

// The parts of an operation, at most two.
std::array<Part, 2> PartsOf(const Op& op, int& count) {
    const OpCode fusedWith[] = {OpCode::Square, OpCode::AddC, OpCode::SubC, OpCode::MulC};
    const OpCode loads[] = {OpCode::LoadSquare, OpCode::LoadAddC, OpCode::LoadSubC, OpCode::LoadMulC};
    count = 1;
    if (op.code == OpCode::Load) return {Part{Part::kLoad}, Part{}};
    for (std::size_t i = 0; i < std::size(loads); ++i) {
        if (op.code != loads[i]) continue;
        count = 2;
        return {Part{Part::kLoad}, TopPart(Op(fusedWith[i], 0, 0, op.d))};
    }
    return {TopPart(op), Part{}};
}

// Builds one pass part by part, in the order a pass does them; false when the part cannot join.
class PassBuilder {
public:
    bool Add(const Part& p, std::int32_t slot) {
        switch (p.kind) {
            case Part::kLoad:
                if (stage_ != 0) return false;
                step_.load = true;
                step_.at = slot;
                stage_ = 1;
                return true;
            case Part::kSquare:
                if (stage_ > 1) return false;
                step_.square = true;
                stage_ = 2;
                return true;
            case Part::kAffine:
                return AddAffine(p);
            case Part::kCombine:
                if (stage_ > 3) return false;
                step_.combine = p.combine;
                stage_ = 4;
                return true;
            case Part::kOther:
                break;
        }
        return false;
    }
    const BulkStep& Finish() {
        const std::size_t kind = PassIndex(step_.load, step_.square, step_.first, step_.combine, step_.second);
        step_.run = kPasses[kind];
        step_.point = kPointPasses[kind];
        return step_;
    }

private:
    // A "+c" joins a "*c" before it; anything else starts the affine of its stage.
    bool AddAffine(const Part& p) {
        const bool afterCombine = stage_ >= 4;
        if (stage_ == 3 || stage_ == 5) {
            if (multipliesOnly_ && p.adds && !p.multiplies) {
                (afterCombine ? step_.a2 : step_.a1) = p.a;
                multipliesOnly_ = false;
                return true;
            }
            return false;
        }
        (afterCombine ? step_.m2 : step_.m1) = p.m;
        (afterCombine ? step_.a2 : step_.a1) = p.a;
        (afterCombine ? step_.second : step_.first) = true;
        multipliesOnly_ = !p.adds;
        stage_ = afterCombine ? 5 : 3;
        return true;
    }

    BulkStep step_;
    int stage_ = 0;  // 1 loaded, 2 squared, 3 first affine, 4 combined, 5 second affine
    bool multipliesOnly_ = false;
};

}  // namespace

// How many cells an operation of a program without calls leaves more (or fewer).
std::int32_t BulkMachine::StackEffect(const Op& op) {
    switch (op.code) {
        case OpCode::PushNum:
        case OpCode::PushParam:
        case OpCode::PushStr:
        case OpCode::PushBool:
        case OpCode::PushEmpty:
        case OpCode::Load:
        case OpCode::LoadSquare:
        case OpCode::LoadAddC:
        case OpCode::LoadSubC:
        case OpCode::LoadMulC:
        case OpCode::LoadDivC:
        case OpCode::LoadBuiltin:
        case OpCode::LoadCompareC:
            return 1;
        case OpCode::Store:
        case OpCode::Add:
        case OpCode::Sub:
        case OpCode::Mul:
        case OpCode::Div:
        case OpCode::Pow:
        case OpCode::Binary:
        case OpCode::JumpIfFalse:  // the condition
            return -1;
        case OpCode::Builtin:
            return 1 - op.b;
        // Every other one by name, so that a new operation cannot be missed here.
        case OpCode::Neg:
        case OpCode::Not:
        case OpCode::AddC:
        case OpCode::AddL:
        case OpCode::SubC:
        case OpCode::SubL:
        case OpCode::MulC:
        case OpCode::MulL:
        case OpCode::DivC:
        case OpCode::DivL:
        case OpCode::PowC:
        case OpCode::PowL:
        case OpCode::RSubC:
        case OpCode::RDivC:
        case OpCode::Square:
        case OpCode::BinaryC:
        case OpCode::Call:
        case OpCode::CallOrEmpty:
        case OpCode::Fail:
        case OpCode::Jump:
        case OpCode::Return:
            break;
    }
    return 0;
}

BulkPlan BulkMachine::Plan(const Program& program) {
    const auto& code = program.code;
    for (const Op& op : code)
        if (op.code == OpCode::Jump || op.code == OpCode::JumpIfFalse) return {};
    BulkPlan plan;
    std::int32_t sp = program.frameSize;
    std::int32_t deepest = sp;
    for (std::size_t i = 0; i < code.size();) {
        PassBuilder pass;
        std::size_t end = i;
        std::int32_t after = sp;
        for (; end < code.size(); ++end) {
            int count = 0;
            const auto parts = PartsOf(code[end], count);
            // The parts of one operation join a pass together or not at all.
            PassBuilder joined = pass;
            if (!joined.Add(parts[0], code[end].a) || (count == 2 && !joined.Add(parts[1], 0))) break;
            pass = joined;
            after += StackEffect(code[end]);
        }
        BulkStep step = end > i ? pass.Finish() : BulkStep{};
        if (!step.run) {  // the operation as it stands
            step.at = static_cast<std::int32_t>(i);
            step.op = code[i];
            step.point = PointFor(code[i]);
            end = i + 1;
            after = sp + StackEffect(code[i]);
        }
        step.sp = sp;
        plan.steps.push_back(step);
        deepest = std::max({deepest, sp + 1, after});
        sp = after;
        i = end;
    }
    // At one point: every step up to the Return, on a few cells, the frame's slots all written
    // before they are read.
    auto& steps = plan.steps;
    plan.points = program.clearSlots.empty() && !steps.empty() && static_cast<std::size_t>(deepest) <= kPointCells &&
                  steps.back().op.code == OpCode::Return &&
                  std::all_of(steps.begin(), steps.end() - 1, [](const BulkStep& s) { return s.point != nullptr; });
    if (plan.points) steps.back().point = &PointReturn;
    return plan;
}

BulkStep::Point BulkMachine::PointFunction(const Op& op) { return PointFor(op); }

std::optional<BulkStep> BulkMachine::PassOf(const Op& op) {
    int count = 0;
    const auto parts = PartsOf(op, count);
    PassBuilder pass;
    if (!pass.Add(parts[0], op.a) || (count == 2 && !pass.Add(parts[1], 0))) return std::nullopt;
    return pass.Finish();
}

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

bool BulkMachine::Run(const Program& program, const BulkPlan& plan, const double* x) {
    Start(program, x);
    return plan.steps.empty() ? Exec(program) : Exec(program, plan);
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
    // Each lane's sum starts as x + x: not finite for a NaN, an infinity or |x| >= 2^1023, so
    // AllClean also says whether every x is short of the top of the range (above 1E308 all are
    // refused), and a few lanes near it run alone.
    for (std::size_t i = 0; i < kLanes; ++i) sums_[i] = x[i] + x[i];
    Copy(Cell(0), x);
    for (const std::int32_t s : program.clearSlots) Fill(Cell(static_cast<std::size_t>(s)), 0.0);
}

// Runs the program over the block; false when the lanes must each run on their own. On success
// result_ points at the block's values.
bool BulkMachine::Exec(const Program& program) {
    std::size_t sp = static_cast<std::size_t>(program.frameSize);  // cells in use; the top is Cell(sp - 1)
    const Op* const code = program.code.data();
    for (const Op* ip = code;;) {
        const Op& op = *ip++;
        double* top = sp > 0 ? Cell(sp - 1) : nullptr;
        switch (op.code) {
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
                result_ = op.a < 0 ? top : Cell(static_cast<std::size_t>(op.a));
                return true;
            case OpCode::Fail:
            case OpCode::Call:
            case OpCode::CallOrEmpty:
                return false;  // Supports refuses the calls; a failure's error is the one-point run's
            default:
                Step(op, sp);
                break;
        }
    }
}

// A planned program has no jumps: its passes run in order up to its Return.
bool BulkMachine::Exec(const Program& program, const BulkPlan& plan) {
    double* const cells = cells_.data();
    for (const BulkStep& step : plan.steps) {
        if (step.run) {
            step.run(step, cells, sums_);
            continue;
        }
        std::size_t sp = static_cast<std::size_t>(step.sp);
        const Op& op = program.code[static_cast<std::size_t>(step.at)];
        switch (op.code) {
            case OpCode::Return:
                result_ = op.a < 0 ? Cell(sp - 1) : Cell(static_cast<std::size_t>(op.a));
                return true;
            case OpCode::Jump:
            case OpCode::JumpIfFalse:
            case OpCode::Fail:
            case OpCode::Call:
            case OpCode::CallOrEmpty:
                return false;
            default:
                Step(op, sp);
                break;
        }
    }
    return false;
}

void BulkMachine::Step(const Op& op, std::size_t& sp) {
    const auto frame = [&](const Op& o) { return Cell(static_cast<std::size_t>(o.a)); };
    const auto push = [&]() { return Cell(sp++); };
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
        case OpCode::JumpIfFalse:
        case OpCode::Return:
        case OpCode::Fail:
        case OpCode::Call:
        case OpCode::CallOrEmpty:
            break;  // the runs above take these
    }
}

}  // namespace qv::script
