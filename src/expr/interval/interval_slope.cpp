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
            case OpCode::Div: {
                if (!needs(2)) return 0;
                const Dual& a = stack[n - 2];
                const Dual& b = stack[n - 1];
                const Dual r = op.code == OpCode::Add   ? Plus(a, b)
                               : op.code == OpCode::Sub ? Minus(a, b)
                               : op.code == OpCode::Mul ? Times(a, b)
                                                        : Over(a, b);
                stack[--n - 1] = r;
                break;
            }
            case OpCode::AddC:
            case OpCode::SubC:
            case OpCode::MulC:
            case OpCode::DivC:
            case OpCode::RSubC:
            case OpCode::RDivC:
            case OpCode::PowC: {
                if (!needs(1)) return 0;
                const Dual c = Constant(op.d);
                switch (op.code) {
                    case OpCode::AddC:
                        *top = Plus(*top, c);
                        break;
                    case OpCode::SubC:
                        *top = Minus(*top, c);
                        break;
                    case OpCode::MulC:
                        *top = Times(*top, c);
                        break;
                    case OpCode::DivC:
                        *top = Over(*top, c);
                        break;
                    case OpCode::RSubC:
                        *top = Minus(c, *top);
                        break;
                    case OpCode::RDivC:
                        *top = Over(c, *top);
                        break;
                    default:
                        *top = Power(*top, op.d);
                        break;
                }
                break;
            }
            case OpCode::AddL:
            case OpCode::SubL:
            case OpCode::MulL:
            case OpCode::DivL: {
                const std::optional<Dual> b = load(op);
                if (!needs(1) || !b) return 0;
                switch (op.code) {
                    case OpCode::AddL:
                        *top = Plus(*top, *b);
                        break;
                    case OpCode::SubL:
                        *top = Minus(*top, *b);
                        break;
                    case OpCode::MulL:
                        *top = Times(*top, *b);
                        break;
                    default:
                        *top = Over(*top, *b);
                        break;
                }
                break;
            }
            case OpCode::Pow:
            case OpCode::PowL: {
                const std::optional<Dual> b =
                    op.code == OpCode::Pow ? (needs(2) ? std::optional(stack[--n]) : std::nullopt) : load(op);
                if (!b || !needs(1)) return 0;
                const std::optional<Dual> r = Raised(stack[n - 1], *b);
                if (!r) return 0;
                stack[n - 1] = *r;
                break;
            }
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
