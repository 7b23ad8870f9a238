#pragma once

// A closed range of doubles and what is known of a function over it: the enclosure of its
// values where it has one, whether it has a value at every point, at some points or at none,
// and whether it may jump. Every bound is rounded outward, so the true values always lie
// inside, whatever the rounding of the one-point evaluation did.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qv::interval {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kMaxFinite = std::numeric_limits<double>::max();

struct Interval {
    double lo = 0.0;
    double hi = 0.0;

    static constexpr Interval Point(double v) { return {v, v}; }
    bool contains(double v) const { return lo <= v && v <= hi; }
    bool degenerate() const { return lo == hi; }
    double width() const { return hi - lo; }
};

inline Interval Hull(Interval a, Interval b) { return {std::fmin(a.lo, b.lo), std::fmax(a.hi, b.hi)}; }

// One unit in the last place outward: enough for a correctly rounded operation.
// An infinite bound stays infinite: it says the operation overflowed. The neighbour is taken
// from the bits (the next double is the next integer of the same sign), as nextafter gives it,
// without the library call every bound of every operation would otherwise pay.
inline double Down(double v) {
    if (v == 0) return -std::numeric_limits<double>::denorm_min();
    if (!(v > -kInf && v < kInf)) return v;  // infinities and NaN stay
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0 ? bits - 1 : bits + 1);
}
inline double Up(double v) {
    if (v == 0) return std::numeric_limits<double>::denorm_min();
    if (!(v > -kInf && v < kInf)) return v;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0 ? bits + 1 : bits - 1);
}
// Two units outward, for library functions that are faithful but not correctly rounded.
inline double Down2(double v) { return Down(Down(v)); }
inline double Up2(double v) { return Up(Up(v)); }

// The correctly rounded result moved outward only when it is not exact: the rounding error of
// a sum comes from the two-sum identity, that of a product or quotient from a fused
// multiply-add, so exact results (integers, y - x on a pixel corner) stay points. An infinite or
// NaN result is left as it is.
inline double SumError(double a, double b, double s) {
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb);
}
inline double AddDown(double a, double b) {
    const double s = a + b;
    return SumError(a, b, s) < 0 ? Down(s) : s;
}
inline double AddUp(double a, double b) {
    const double s = a + b;
    return SumError(a, b, s) > 0 ? Up(s) : s;
}
inline double MulDown(double a, double b) {
    const double p = a * b;
    return std::isfinite(p) && std::fma(a, b, -p) < 0 ? Down(p) : p;
}
inline double MulUp(double a, double b) {
    const double p = a * b;
    return std::isfinite(p) && std::fma(a, b, -p) > 0 ? Up(p) : p;
}
// The sign of a / b - q, from the remainder a - q b (exact by a fused multiply-add).
inline int QuotientErrorSign(double a, double b, double q) {
    if (!std::isfinite(q) || q == 0) return q == 0 && a != 0 ? ((a < 0) == (b < 0) ? 1 : -1) : 0;
    const double r = std::fma(-q, b, a);
    if (r == 0) return 0;
    return (r < 0) == (b < 0) ? 1 : -1;
}
inline double DivDown(double a, double b) {
    const double q = a / b;
    return QuotientErrorSign(a, b, q) < 0 ? Down(q) : q;
}
inline double DivUp(double a, double b) {
    const double q = a / b;
    return QuotientErrorSign(a, b, q) > 0 ? Up(q) : q;
}

// Whether the text has a value over the whole input box, over part of it, or nowhere.
enum class Domain { Everywhere, Partly, Nowhere };

// What an evaluation over a box of inputs gives. `value` encloses every value at the points
// where the text has one (meaningless when the domain is Nowhere). `continuous` false means the
// values may jump inside the box (a pole, Int, Sgn, a comparison, an undecided If).
// `syntaxError` is the number of an error that says the text cannot be read at all.
struct Enclosure {
    Interval value{-kInf, kInf};
    Domain domain = Domain::Partly;
    bool continuous = false;
    int syntaxError = 0;

    bool everywhere() const { return domain == Domain::Everywhere && syntaxError == 0; }
    bool nowhere() const { return domain == Domain::Nowhere && syntaxError == 0; }
};

}  // namespace qv::interval
