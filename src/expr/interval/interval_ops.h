#pragma once

// The operators and built-ins of the script language over ranges. Each takes the ranges of its
// operands and gives the range of its result, with the decoration of the result: whether every
// point, some point or no point has a value (the one-point machine's errors 5, 6 and 11 are
// what "no value" means) and whether the result may jump. Bounds are kept finite: a value the
// one-point machine would see beyond the double range is an overflow there, so an unbounded
// side is clamped to the largest double and marks the result as not defined everywhere.

#include <algorithm>
#include <cmath>

#include "expr/interval/interval.h"
#include "expr/script/numeric_ops.h"

namespace qv::interval {

struct Value {
    double lo = 0.0;
    double hi = 0.0;
    bool all = true;   // a value at every point of the box
    bool some = true;  // false: proven to have no value anywhere
    bool cont = true;  // no jump inside the box

    static Value Of(double lo, double hi) { return {lo, hi, true, true, true}; }
    static Value Point(double v) { return Of(v, v); }
    static Value Nowhere() { return {0.0, 0.0, false, false, true}; }
    // Any finite value, defined or not: what is said when nothing better is known.
    static Value Unknown() { return {-kMaxFinite, kMaxFinite, false, true, false}; }
    bool degenerate() const { return lo == hi; }
};

// The decorations of operands a and b joined, for a result without its range yet.
inline Value Decorated(const Value& a, const Value& b) {
    Value r;
    r.all = a.all && b.all;
    r.some = a.some && b.some;
    r.cont = a.cont && b.cont;
    return r;
}

// The result of an operation on operands a (and b): their decorations joined, the range set and
// clamped. It and the sums are defined here, so the machine's loop runs them in place.
inline Value Settle(double lo, double hi, const Value& a, const Value& b) {
    Value r = Decorated(a, b);
    if (!r.some || lo == kInf || hi == -kInf || std::isnan(lo) || std::isnan(hi)) {
        // Every point overflows (or an operand had no value anywhere).
        Value n = Value::Nowhere();
        n.cont = r.cont;
        return n;
    }
    if (lo == -kInf || hi == kInf) r.all = false;
    r.lo = std::max(lo, -kMaxFinite);
    r.hi = std::min(hi, kMaxFinite);
    return r;
}

inline Value Negate(const Value& a) {
    Value r = a;
    r.lo = -a.hi;
    r.hi = -a.lo;
    return r;
}

inline Value Add(const Value& a, const Value& b) { return Settle(AddDown(a.lo, b.lo), AddUp(a.hi, b.hi), a, b); }
inline Value Sub(const Value& a, const Value& b) { return Settle(AddDown(a.lo, -b.hi), AddUp(a.hi, -b.lo), a, b); }
Value Mul(const Value& a, const Value& b);
Value Div(const Value& a, const Value& b);
Value Square(const Value& a);
Value Pow(const Value& a, const Value& b);
// Every binary operator of the language (Concat gives Unknown).
Value Binary(script::BinaryOp op, const Value& a, const Value& b);
Value LogicalNot(const Value& a);
// Built-in `id` of the engine over one or two operands.
Value Builtin(int id, const Value* args, int argc);

// The truth of a condition over the box: 1 true everywhere, 0 false everywhere, -1 undecided.
int Truth(const Value& v);

}  // namespace qv::interval
