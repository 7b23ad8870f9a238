#include "expr/interval/interval_slope.h"

#include <array>
#include <optional>

#include "expr/interval/interval_ops.h"
#include "expr/script/builtins.h"

namespace qv::interval {

namespace {

using script::OpCode;

// A value over the range and the enclosure of its derivative with respect to x.
struct Dual {
    Value v;
    Value d;
};

// Expressions compiled from function texts are short; a longer one is simply not followed.
constexpr std::size_t kMaxStack = 32;

Dual Constant(double c) { return {Value::Point(c), Value::Point(0.0)}; }

Dual Plus(const Dual& a, const Dual& b) { return {Add(a.v, b.v), Add(a.d, b.d)}; }
Dual Minus(const Dual& a, const Dual& b) { return {Sub(a.v, b.v), Sub(a.d, b.d)}; }
Dual Times(const Dual& a, const Dual& b) { return {Mul(a.v, b.v), Add(Mul(a.d, b.v), Mul(a.v, b.d))}; }
// (a / b)' = (a' - (a / b) b') / b.
Dual Over(const Dual& a, const Dual& b) {
    const Value q = Div(a.v, b.v);
    return {q, Div(Sub(a.d, Mul(q, b.d)), b.v)};
}
Dual Squared(const Dual& a) { return {Square(a.v), Mul(Mul(Value::Point(2.0), a.v), a.d)}; }
// a^n for a constant n: n a^(n-1) a'.
Dual Power(const Dual& a, double n) {
    return {Pow(a.v, Value::Point(n)), Mul(Mul(Value::Point(n), Pow(a.v, Value::Point(n - 1))), a.d)};
}

// a^b: for a positive base, a^b (b' ln a + b a' / a); for a constant exponent, the rule above;
// nothing otherwise.
std::optional<Dual> Raised(const Dual& a, const Dual& b) {
    if (a.v.lo > 0) {
        const Value v = Pow(a.v, b.v);
        const Value lnA = Builtin(script::kLog, &a.v, 1);
        return Dual{v, Mul(v, Add(Mul(b.d, lnA), Div(Mul(b.v, a.d), a.v)))};
    }
    if (b.v.degenerate() && b.d.lo == 0 && b.d.hi == 0) return Power(a, b.v.lo);
    return std::nullopt;
}

// left = left (op) right for the arithmetic operators, whether their right operand was on the
// stack, a constant or x; false for the others and for powers that are not followed.
bool Apply(OpCode code, Dual& left, const Dual& right) {
    std::optional<Dual> r;
    switch (code) {
        case OpCode::Add:
        case OpCode::AddC:
        case OpCode::AddL:
            r = Plus(left, right);
            break;
        case OpCode::Sub:
        case OpCode::SubC:
        case OpCode::SubL:
            r = Minus(left, right);
            break;
        case OpCode::Mul:
        case OpCode::MulC:
        case OpCode::MulL:
            r = Times(left, right);
            break;
        case OpCode::Div:
        case OpCode::DivC:
        case OpCode::DivL:
            r = Over(left, right);
            break;
        default:
            r = Raised(left, right);
            break;
    }
    if (!r) return false;
    left = *r;
    return true;
}

// The chain rule through the smooth built-ins; nothing for the others.
std::optional<Dual> Smooth(int id, const Dual& a) {
    const Value v = Builtin(id, &a.v, 1);
    switch (id) {
        case script::kSin:
            return Dual{v, Mul(Builtin(script::kCos, &a.v, 1), a.d)};
        case script::kCos:
            return Dual{v, Mul(Negate(Builtin(script::kSin, &a.v, 1)), a.d)};
        case script::kExp:
            return Dual{v, Mul(v, a.d)};
        case script::kLog:
            return Dual{v, Div(a.d, a.v)};
        case script::kSqr:
            return Dual{v, Div(a.d, Mul(Value::Point(2.0), v))};
        case script::kAtn:
            return Dual{v, Div(a.d, Add(Value::Point(1.0), Square(a.v)))};
        case script::kTan:
            return Dual{v, Mul(Add(Value::Point(1.0), Square(v)), a.d)};
        default:
            return std::nullopt;
    }
}

// A derivative that has a value everywhere and keeps to one side of 0.
int SignOf(const Dual& r) {
    if (!r.v.all || !r.v.some || !r.v.cont || !r.d.all || !r.d.some) return 0;
    if (r.d.lo > 0) return 1;
    if (r.d.hi < 0) return -1;
    return 0;
}

}  // namespace

int SlopeSign(const script::Program& program, Interval x) {
    std::array<Dual, kMaxStack> stack;
    std::size_t n = 0;
    const Dual var{Value::Of(x.lo, x.hi), Value::Point(1.0)};
    // Only the frame slot of x is followed: an expression has no other.
    const auto load = [&var](const script::Op& op) -> std::optional<Dual> {
        if (op.a != 0) return std::nullopt;
        return var;
    };
    for (const script::Op& op : program.code) {
        if (n + 1 >= kMaxStack) return 0;
        Dual* top = n > 0 ? &stack[n - 1] : nullptr;
        const auto needs = [n](std::size_t k) { return n >= k; };
        std::optional<Dual> loaded;
        switch (op.code) {
            case OpCode::PushNum:
            case OpCode::PushParam:
                stack[n++] = Constant(op.d);
                continue;
            case OpCode::Load:
            case OpCode::LoadSquare:
            case OpCode::LoadAddC:
            case OpCode::LoadSubC:
            case OpCode::LoadMulC:
            case OpCode::LoadDivC:
            case OpCode::LoadBuiltin:
                loaded = load(op);
                if (!loaded) return 0;
                break;
            case OpCode::Return:
                if (op.a == 0) return SignOf(var);
                return op.a < 0 && needs(1) ? SignOf(*top) : 0;
            default:
                break;
        }
        switch (op.code) {
            case OpCode::Load:
                stack[n++] = *loaded;
                break;
            case OpCode::LoadSquare:
                stack[n++] = Squared(*loaded);
                break;
            case OpCode::LoadAddC:
                stack[n++] = Plus(*loaded, Constant(op.d));
                break;
            case OpCode::LoadSubC:
                stack[n++] = Minus(*loaded, Constant(op.d));
                break;
            case OpCode::LoadMulC:
                stack[n++] = Times(*loaded, Constant(op.d));
                break;
            case OpCode::LoadDivC:
                stack[n++] = Over(*loaded, Constant(op.d));
                break;
            case OpCode::LoadBuiltin: {
                const std::optional<Dual> r = Smooth(op.b, *loaded);
                if (!r) return 0;
                stack[n++] = *r;
                break;
            }
            case OpCode::Neg:
                if (!needs(1)) return 0;
                *top = {Negate(top->v), Negate(top->d)};
                break;
            case OpCode::Add:
            case OpCode::Sub:
            case OpCode::Mul:
            case OpCode::Div:
            case OpCode::Pow: {
                if (!needs(2)) return 0;
                const Dual right = stack[--n];
                if (!Apply(op.code, stack[n - 1], right)) return 0;
                break;
            }
            case OpCode::AddC:
            case OpCode::SubC:
            case OpCode::MulC:
            case OpCode::DivC:
            case OpCode::PowC:
                if (!needs(1) || !Apply(op.code, *top, Constant(op.d))) return 0;
                break;
            case OpCode::AddL:
            case OpCode::SubL:
            case OpCode::MulL:
            case OpCode::DivL:
            case OpCode::PowL: {
                const std::optional<Dual> right = load(op);
                if (!needs(1) || !right || !Apply(op.code, *top, *right)) return 0;
                break;
            }
            case OpCode::RSubC:
                if (!needs(1)) return 0;
                *top = Minus(Constant(op.d), *top);
                break;
            case OpCode::RDivC:
                if (!needs(1)) return 0;
                *top = Over(Constant(op.d), *top);
                break;
            case OpCode::Square:
                if (!needs(1)) return 0;
                *top = Squared(*top);
                break;
            case OpCode::Builtin: {
                if (!needs(1) || op.b != 1) return 0;
                const std::optional<Dual> r = Smooth(op.a, *top);
                if (!r) return 0;
                *top = *r;
                break;
            }
            default:
                return 0;  // jumps, calls, comparisons, whole-number operators, powers of ranges
        }
    }
    return 0;
}

}  // namespace qv::interval
