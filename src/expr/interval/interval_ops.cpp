#include "expr/interval/interval_ops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "expr/script/builtins.h"

namespace qv::interval {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Beyond this magnitude a period of sin is a handful of doubles: the whole range is the answer.
constexpr double kPeriodicLimit = 1e15;
// The smallest logarithm of a positive double (of the least subnormal), rounded down.
constexpr double kLogOfLeast = -745.2;

Value Fail(const Value& a) {
    Value r = Value::Nowhere();
    r.cont = a.cont;
    return r;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

double Min4(double a, double b, double c, double d) { return std::min(std::min(a, b), std::min(c, d)); }
double Max4(double a, double b, double c, double d) { return std::max(std::max(a, b), std::max(c, d)); }

// The range r times the single value c, decorated from the operands a and b: a product with a
// single value is monotone, so its bounds come from one end each.
Value Scaled(const Value& r, double c, const Value& a, const Value& b) {
    if (c > 0) return Settle(MulDown(r.lo, c), MulUp(r.hi, c), a, b);
    if (c < 0) return Settle(MulDown(r.hi, c), MulUp(r.lo, c), a, b);
    return Settle(std::min(MulDown(r.lo, c), MulDown(r.hi, c)), std::max(MulUp(r.lo, c), MulUp(r.hi, c)), a, b);
}

// The quotient of ranges where the divisor does not hold 0 inside (it may end at 0).
Value Quotient(const Value& a, const Value& b) {
    Value d = Decorated(a, b);
    // Away from 0 the quotient is monotone in each operand, so the signs pick the pair of ends
    // of each bound; rounding keeps the order, so the bounds are those of all four quotients.
    if (b.lo > 0) {
        return Settle(DivDown(a.lo, a.lo >= 0 ? b.hi : b.lo), DivUp(a.hi, a.hi >= 0 ? b.lo : b.hi), d, d);
    }
    if (b.hi < 0) {
        return Settle(DivDown(a.hi, a.hi >= 0 ? b.hi : b.lo), DivUp(a.lo, a.lo >= 0 ? b.lo : b.hi), d, d);
    }
    // The divisor touches 0: the points there fail, the others are unbounded on one side.
    d.all = false;
    d.cont = false;
    if (a.lo == 0 && a.hi == 0) return Settle(0.0, 0.0, d, d);
    if (b.lo == 0 && b.hi > 0) {
        if (a.lo >= 0) return Settle(DivDown(a.lo, b.hi), kInf, d, d);
        if (a.hi <= 0) return Settle(-kInf, DivUp(a.hi, b.hi), d, d);
    } else if (b.hi == 0 && b.lo < 0) {
        if (a.lo >= 0) return Settle(-kInf, DivUp(a.lo, b.lo), d, d);
        if (a.hi <= 0) return Settle(DivDown(a.hi, b.lo), kInf, d, d);
    }
    return Settle(-kInf, kInf, d, d);
}

// x^n for a whole n, monotone on each side of 0: the ends of each side give its range.
Value WholePower(const Value& a, double n) {
    Value d = a;
    if (n < 0 && a.lo <= 0 && a.hi >= 0) {
        if (a.lo == 0 && a.hi == 0) return Fail(a);  // 0 to a negative power is refused
        d.all = false;
        d.cont = false;
    }
    double lo = kInf, hi = -kInf;
    const auto side = [&](double p, double q) {
        const double u = std::pow(p, n), v = std::pow(q, n);
        lo = std::min(lo, std::min(u, v));
        hi = std::max(hi, std::max(u, v));
    };
    if (a.lo < 0) side(a.lo, std::min(a.hi, -0.0));
    if (a.hi >= 0) side(std::max(a.lo, 0.0), a.hi);
    return Settle(Down2(lo), Up2(hi), d, d);
}

bool IsWhole(double v) { return std::isfinite(v) && std::trunc(v) == v; }

// Whether a point p + period * k lies in [lo, hi], allowing for the rounding of both.
bool HoldsPeriodicPoint(double lo, double hi, double p, double period) {
    const double slack = 1e-12 * (1.0 + std::max(std::fabs(lo), std::fabs(hi)));
    const double k = std::ceil((lo - slack - p) / period);
    return p + period * k <= hi + slack;
}

Value Periodic(const Value& a, double (*f)(double), double maxAt, double minAt) {
    if (a.hi - a.lo >= kTwoPi || std::max(std::fabs(a.lo), std::fabs(a.hi)) > kPeriodicLimit) {
        Value r = a;
        r.lo = -1;
        r.hi = 1;
        r.cont = a.cont;
        return r;
    }
    const double u = f(a.lo), v = f(a.hi);
    double lo = Down2(std::min(u, v)), hi = Up2(std::max(u, v));
    if (HoldsPeriodicPoint(a.lo, a.hi, maxAt, kTwoPi)) hi = 1;
    if (HoldsPeriodicPoint(a.lo, a.hi, minAt, kTwoPi)) lo = -1;
    return Settle(std::max(lo, -1.0), std::min(hi, 1.0), a, a);
}

double Sin(double v) { return std::sin(v); }
double Cos(double v) { return std::cos(v); }

Value Tan(const Value& a) {
    if (a.hi - a.lo >= kPi || std::max(std::fabs(a.lo), std::fabs(a.hi)) > kPeriodicLimit ||
        HoldsPeriodicPoint(a.lo, a.hi, kPi / 2, kPi)) {
        Value r = a;
        r.lo = -kMaxFinite;
        r.hi = kMaxFinite;
        r.cont = false;
        return r;  // tan of a double is always finite: no point fails
    }
    return Settle(Down2(std::tan(a.lo)), Up2(std::tan(a.hi)), a, a);
}

template <class F>
Value Monotone(const Value& a, F f) {
    return Settle(Down2(f(a.lo)), Up2(f(a.hi)), a, a);
}

Value Log(const Value& a) {
    if (a.hi <= 0) return Fail(a);
    Value d = a;
    if (a.lo <= 0) {
        d.all = false;
        return Settle(kLogOfLeast, Up2(std::log(a.hi)), d, d);
    }
    return Monotone(a, [](double v) { return std::log(v); });
}

Value Sqrt(const Value& a) {
    if (a.hi < 0) return Fail(a);
    Value d = a;
    if (a.lo < 0) d.all = false;
    // The square root is correctly rounded: its square tells on which side the true root lies.
    const auto down = [](double v) {
        const double r = std::sqrt(v);
        return std::fma(r, r, -v) > 0 ? Down(r) : r;
    };
    const auto up = [](double v) {
        const double r = std::sqrt(v);
        return std::fma(r, r, -v) < 0 ? Up(r) : r;
    };
    return Settle(a.lo <= 0 ? 0.0 : down(a.lo), up(a.hi), d, d);
}

// A rounding to whole values: monotone, continuous only where both ends round alike.
template <class F>
Value Stepped(const Value& a, F f) {
    const double lo = f(a.lo), hi = f(a.hi);
    Value r = Settle(lo, hi, a, a);
    r.cont = a.cont && lo == hi;
    return r;
}

double SignOf(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// nearbyint within [lo, hi]: values outside fail with overflow.
Value WholeInRange(const Value& a, double lo, double hi) {
    const double rlo = std::nearbyint(a.lo), rhi = std::nearbyint(a.hi);
    if (rhi < lo || rlo > hi) return Fail(a);
    Value d = a;
    if (rlo < lo || rhi > hi) d.all = false;
    Value r = Settle(std::max(rlo, lo), std::min(rhi, hi), d, d);
    r.cont = a.cont && rlo == rhi;
    return r;
}

Value Whole32(const Value& a) { return WholeInRange(a, -2147483648.0, 2147483647.0); }

Value RoundToPlaces(const Value& a, const Value& places) {
    const double nlo = std::nearbyint(places.lo), nhi = std::nearbyint(places.hi);
    if (nhi < 0) return Fail(a);
    Value d = Decorated(a, places);
    if (nlo < 0) d.all = false;
    if (nlo == nhi) {
        double lo = 0, hi = 0;
        script::builtin_detail::RoundToPlaces(a.lo, places.lo, lo);
        script::builtin_detail::RoundToPlaces(a.hi, places.lo, hi);
        Value r = Settle(Down2(lo), Up2(hi), d, d);
        r.cont = d.cont && lo == hi;
        return r;
    }
    Value r = Settle(Down(a.lo - 0.5), Up(a.hi + 0.5), d, d);
    r.cont = false;
    return r;
}

Value Boolean(bool canTrue, bool canFalse, const Value& a, const Value& b) {
    Value r = Settle(canTrue ? -1.0 : 0.0, canFalse ? 0.0 : -1.0, a, b);
    if (canTrue && canFalse) r.cont = false;
    return r;
}

Value Compare(script::BinaryOp op, const Value& a, const Value& b) {
    using script::BinaryOp;
    switch (op) {
        case BinaryOp::Eq:
            return Boolean(a.lo <= b.hi && b.lo <= a.hi, !(a.degenerate() && b.degenerate() && a.lo == b.lo), a, b);
        case BinaryOp::Ne:
            return Boolean(!(a.degenerate() && b.degenerate() && a.lo == b.lo), a.lo <= b.hi && b.lo <= a.hi, a, b);
        case BinaryOp::Lt:
            return Boolean(a.lo < b.hi, a.hi >= b.lo, a, b);
        case BinaryOp::Gt:
            return Boolean(a.hi > b.lo, a.lo <= b.hi, a, b);
        case BinaryOp::Le:
            return Boolean(a.lo <= b.hi, a.hi > b.lo, a, b);
        case BinaryOp::Ge:
            return Boolean(a.hi >= b.lo, a.lo < b.hi, a, b);
        default:
            return Value::Unknown();
    }
}

// \, Mod and the logical operators on whole 32-bit operands: exact when both are single values,
// else a bound that holds for every pair.
Value WholeOperator(script::BinaryOp op, const Value& a, const Value& b) {
    const Value x = Whole32(a), y = Whole32(b);
    if (!x.some || !y.some) return Fail(a);
    Value d = Decorated(x, y);
    if (x.degenerate() && y.degenerate()) {
        double v = x.lo;
        if (script::ApplyNumeric(op, v, y.lo) != 0) return Fail(d);
        return Settle(v, v, d, d);
    }
    d.cont = false;
    const double mx = std::max(std::fabs(x.lo), std::fabs(x.hi));
    const double my = std::max(std::fabs(y.lo), std::fabs(y.hi));
    if (op == script::BinaryOp::IntDiv || op == script::BinaryOp::Mod) {
        if (y.lo <= 0 && y.hi >= 0) {
            if (y.degenerate()) return Fail(d);
            d.all = false;
        }
        if (op == script::BinaryOp::IntDiv) return Settle(-mx, mx, d, d);
        const double m = std::min(mx, std::max(my - 1, 0.0));
        return Settle(x.lo >= 0 ? 0.0 : -m, x.hi <= 0 ? 0.0 : m, d, d);
    }
    return Settle(-2147483648.0, 2147483647.0, d, d);
}

}  // namespace

// The product's bounds come from one pair of ends each when the signs say which: a single
// value on one side, or both ranges clear of 0. Rounding keeps the order of products, and the
// products it compares all have one sign, so the bounds are those of all four products, bit for
// bit (a zero among them included).
Value Mul(const Value& a, const Value& b) {
    if (SameBits(b.lo, b.hi)) return Scaled(a, b.lo, a, b);
    if (SameBits(a.lo, a.hi)) return Scaled(b, a.lo, a, b);
    if (a.lo > 0 && b.lo > 0) return Settle(MulDown(a.lo, b.lo), MulUp(a.hi, b.hi), a, b);
    if (a.hi < 0 && b.hi < 0) return Settle(MulDown(a.hi, b.hi), MulUp(a.lo, b.lo), a, b);
    if (a.lo > 0 && b.hi < 0) return Settle(MulDown(a.hi, b.lo), MulUp(a.lo, b.hi), a, b);
    if (a.hi < 0 && b.lo > 0) return Settle(MulDown(a.lo, b.hi), MulUp(a.hi, b.lo), a, b);
    const double lo = Min4(MulDown(a.lo, b.lo), MulDown(a.lo, b.hi), MulDown(a.hi, b.lo), MulDown(a.hi, b.hi));
    const double hi = Max4(MulUp(a.lo, b.lo), MulUp(a.lo, b.hi), MulUp(a.hi, b.lo), MulUp(a.hi, b.hi));
    return Settle(lo, hi, a, b);
}

Value Div(const Value& a, const Value& b) {
    if (b.lo == 0 && b.hi == 0) return Fail(a);  // 0/0 overflows, x/0 divides by zero
    if (b.lo < 0 && b.hi > 0) {
        Value d = Decorated(a, b);
        d.all = false;
        d.cont = false;
        if (a.lo == 0 && a.hi == 0) return Settle(0.0, 0.0, d, d);
        return Settle(-kInf, kInf, d, d);
    }
    return Quotient(a, b);
}

Value Square(const Value& a) {
    if (a.lo > 0) return Settle(MulDown(a.lo, a.lo), MulUp(a.hi, a.hi), a, a);
    if (a.hi < 0) return Settle(MulDown(a.hi, a.hi), MulUp(a.lo, a.lo), a, a);
    return Settle(0.0, std::max(MulUp(a.lo, a.lo), MulUp(a.hi, a.hi)), a, a);
}

Value Pow(const Value& a, const Value& b) {
    if (b.degenerate()) {
        const double n = b.lo;
        if (n == 2) return Square(a);
        if (IsWhole(n)) {
            Value r = WholePower(a, n);
            r.all = r.all && b.all;
            r.some = r.some && b.some;
            return r;
        }
        // A negative base with a fractional power has no value; 0 to a negative one neither.
        if (a.hi < 0 || (a.hi == 0 && n < 0)) return Fail(a);
        Value d = Decorated(a, b);
        const double lo = std::max(a.lo, 0.0);
        if (a.lo < 0 || (lo == 0 && n < 0)) d.all = false;
        const double u = std::pow(lo, n), v = std::pow(a.hi, n);
        return Settle(Down2(std::min(u, v)), Up2(std::max(u, v)), d, d);
    }
    Value d = Decorated(a, b);
    if (a.lo > 0) {
        const double p1 = std::pow(a.lo, b.lo), p2 = std::pow(a.lo, b.hi), p3 = std::pow(a.hi, b.lo),
                     p4 = std::pow(a.hi, b.hi);
        return Settle(Down2(Min4(p1, p2, p3, p4)), Up2(Max4(p1, p2, p3, p4)), d, d);
    }
    // A base that reaches 0 or below: only whole powers of negative bases have values, and
    // their size is bounded by the powers of the base's magnitudes.
    d.all = false;
    d.cont = false;
    const double big = std::max(std::fabs(a.lo), std::fabs(a.hi));
    const double small = (a.lo <= 0 && a.hi >= 0) ? 0.0 : std::min(std::fabs(a.lo), std::fabs(a.hi));
    const double m = Up2(Max4(std::pow(big, b.lo), std::pow(big, b.hi), std::pow(small, b.lo), std::pow(small, b.hi)));
    return Settle(a.hi <= 0 && a.lo == a.hi && a.lo == 0 ? 0.0 : -m, m, d, d);
}

Value Binary(script::BinaryOp op, const Value& a, const Value& b) {
    using script::BinaryOp;
    switch (op) {
        case BinaryOp::Add:
            return Add(a, b);
        case BinaryOp::Sub:
            return Sub(a, b);
        case BinaryOp::Mul:
            return Mul(a, b);
        case BinaryOp::Div:
            return Div(a, b);
        case BinaryOp::Pow:
            return Pow(a, b);
        case BinaryOp::Eq:
        case BinaryOp::Ne:
        case BinaryOp::Lt:
        case BinaryOp::Gt:
        case BinaryOp::Le:
        case BinaryOp::Ge:
            return Compare(op, a, b);
        case BinaryOp::Concat:
            return Value::Unknown();
        default:
            return WholeOperator(op, a, b);
    }
}

Value LogicalNot(const Value& a) {
    const Value x = Whole32(a);
    if (!x.some) return x;
    // Not x is -1 - x on whole numbers: decreasing.
    Value r = Settle(-1.0 - x.hi, -1.0 - x.lo, x, x);
    r.cont = x.cont && x.degenerate();
    return r;
}

Value Builtin(int id, const Value* args, int argc) {
    using namespace script;
    const Value& a = args[0];
    switch (id) {
        case kAbs:
            if (a.lo >= 0) return a;
            if (a.hi <= 0) return Negate(a);
            return Settle(0.0, std::max(-a.lo, a.hi), a, a);
        case kAtn:
            return Monotone(a, [](double v) { return std::atan(v); });
        case kCos:
            return Periodic(a, Cos, 0.0, kPi);
        case kSin:
            return Periodic(a, Sin, kPi / 2, -kPi / 2);
        case kTan:
            return Tan(a);
        case kExp:
            return Monotone(a, [](double v) { return std::exp(v); });
        case kLog:
            return Log(a);
        case kSqr:
            return Sqrt(a);
        case kInt:
            return Stepped(a, [](double v) { return std::floor(v); });
        case kFix:
            return Stepped(a, [](double v) { return std::trunc(v); });
        case kSgn:
            return Stepped(a, SignOf);
        case kRound:
            if (argc > 1) return RoundToPlaces(a, args[1]);
            return Stepped(a, [](double v) { return std::nearbyint(v); });
        case kCInt:
            return WholeInRange(a, -32768.0, 32767.0);
        case kCLng:
            return WholeInRange(a, -2147483648.0, 2147483647.0);
        case kCBool:
            return Boolean(a.lo != 0 || a.hi != 0, a.lo <= 0 && a.hi >= 0, a, a);
        default:
            return a;  // CDbl
    }
}

int Truth(const Value& v) {
    if (v.lo > 0 || v.hi < 0) return 1;
    if (v.lo == 0 && v.hi == 0) return 0;
    return -1;
}

}  // namespace qv::interval
