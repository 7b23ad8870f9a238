#pragma once

// Arithmetic on finite doubles with the language's error rules. Each operation stores its
// result in the left operand and returns 0 or an error number. Operands are always finite, so
// a non-finite result can only come from the operation itself. The unchecked forms leave out
// the checks that only turn a non-finite result into an error: the caller finds such a result
// by the floating-point flags and then runs the checked forms.

#include <cmath>
#include <cstdint>

#include "expr/script/errors.h"

namespace qv::script::num {

inline int CheckResult(double r) {
    if (std::isfinite(r)) return 0;
    return std::isnan(r) ? kInvalidCall : kOverflow;
}

inline int Add(double& a, double b) { a += b; return CheckResult(a); }
inline int Sub(double& a, double b) { a -= b; return CheckResult(a); }
inline int Mul(double& a, double b) { a *= b; return CheckResult(a); }

inline int Div(double& a, double b) {
    if (b == 0) return a == 0 ? kOverflow : kDivisionByZero;
    a /= b;
    return CheckResult(a);
}

inline int Square(double& a) { a *= a; return CheckResult(a); }

// A square is a product, whichever way it was written, so folded and run-time results agree.
inline int Pow(double& a, double b) {
    if (b == 2) return Square(a);
    const double r = std::pow(a, b);
    if (std::isnan(r)) return kInvalidCall;
    if (std::isinf(r)) return a == 0 ? kInvalidCall : kOverflow;
    a = r;
    return 0;
}

namespace unchecked {

inline int Add(double& a, double b) { a += b; return 0; }
inline int Sub(double& a, double b) { a -= b; return 0; }
inline int Mul(double& a, double b) { a *= b; return 0; }
// a / 0 is infinite (division-by-zero flag) and 0 / 0 NaN (invalid flag).
inline int Div(double& a, double b) { a /= b; return 0; }
inline int Square(double& a) { a *= a; return 0; }
// pow raises the invalid flag for a negative base with a non-whole exponent, the
// division-by-zero flag for 0 ^ negative, and the overflow flag beyond the range.
inline int Pow(double& a, double b) {
    a = b == 2 ? a * a : std::pow(a, b);
    return 0;
}

}  // namespace unchecked

// Whole-number operands of \, Mod and the logical operators: nearest, ties to even, within
// the 32-bit range. Written so that a NaN, which the unchecked evaluator may pass, is refused
// before it reaches the integer conversion.
inline int ToWhole32(double v, std::int64_t& out) {
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return kOverflow;
    out = static_cast<std::int64_t>(r);
    return 0;
}

template <class F>
inline int WholeBinary(double& a, double b, F f) {
    std::int64_t x = 0, y = 0;
    if (int e = ToWhole32(a, x)) return e;
    if (int e = ToWhole32(b, y)) return e;
    return f(x, y, a);
}

inline int IntDiv(double& a, double b) {
    return WholeBinary(a, b, [](std::int64_t x, std::int64_t y, double& out) {
        if (y == 0) return static_cast<int>(kDivisionByZero);
        const std::int64_t quotient = x / y;  // truncated: this is the whole-number division
        out = static_cast<double>(quotient);
        return 0;
    });
}

inline int Mod(double& a, double b) {
    return WholeBinary(a, b, [](std::int64_t x, std::int64_t y, double& out) {
        if (y == 0) return static_cast<int>(kDivisionByZero);
        out = static_cast<double>(x % y);
        return 0;
    });
}

template <class F>
inline int Bitwise(double& a, double b, F f) {
    return WholeBinary(a, b, [f](std::int64_t x, std::int64_t y, double& out) {
        out = static_cast<double>(f(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
        return 0;
    });
}

inline int And(double& a, double b) { return Bitwise(a, b, [](std::int32_t x, std::int32_t y) { return x & y; }); }
inline int Or(double& a, double b) { return Bitwise(a, b, [](std::int32_t x, std::int32_t y) { return x | y; }); }
inline int Xor(double& a, double b) { return Bitwise(a, b, [](std::int32_t x, std::int32_t y) { return x ^ y; }); }
inline int Eqv(double& a, double b) { return Bitwise(a, b, [](std::int32_t x, std::int32_t y) { return ~(x ^ y); }); }
inline int Imp(double& a, double b) { return Bitwise(a, b, [](std::int32_t x, std::int32_t y) { return ~x | y; }); }

inline int Not(double& a) {
    std::int64_t x = 0;
    if (int e = ToWhole32(a, x)) return e;
    a = static_cast<double>(~static_cast<std::int32_t>(x));
    return 0;
}

inline double Truth(bool b) { return b ? -1.0 : 0.0; }

}  // namespace qv::script::num

namespace qv::script {

enum class BinaryOp : std::uint8_t { Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat, Eq, Ne, Lt, Gt, Le, Ge, And, Or, Xor, Eqv, Imp };

inline bool IsComparison(BinaryOp op) { return op >= BinaryOp::Eq && op <= BinaryOp::Ge; }
inline bool IsLogical(BinaryOp op) { return op >= BinaryOp::And; }

// Every operator but "&" on numbers, shared by both evaluators and the constant folder.
inline int ApplyNumeric(BinaryOp op, double& a, double b) {
    using num::Truth;
    switch (op) {
        case BinaryOp::Add: return num::Add(a, b);
        case BinaryOp::Sub: return num::Sub(a, b);
        case BinaryOp::Mul: return num::Mul(a, b);
        case BinaryOp::Div: return num::Div(a, b);
        case BinaryOp::IntDiv: return num::IntDiv(a, b);
        case BinaryOp::Mod: return num::Mod(a, b);
        case BinaryOp::Pow: return num::Pow(a, b);
        case BinaryOp::Eq: a = Truth(a == b); return 0;
        case BinaryOp::Ne: a = Truth(a != b); return 0;
        case BinaryOp::Lt: a = Truth(a < b); return 0;
        case BinaryOp::Gt: a = Truth(a > b); return 0;
        case BinaryOp::Le: a = Truth(a <= b); return 0;
        case BinaryOp::Ge: a = Truth(a >= b); return 0;
        case BinaryOp::And: return num::And(a, b);
        case BinaryOp::Or: return num::Or(a, b);
        case BinaryOp::Xor: return num::Xor(a, b);
        case BinaryOp::Eqv: return num::Eqv(a, b);
        case BinaryOp::Imp: return num::Imp(a, b);
        case BinaryOp::Concat: break;
    }
    return kTypeMismatch;
}

}  // namespace qv::script

