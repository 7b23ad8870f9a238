// Products, squares and quotients take each bound from the one pair of ends their operands'
// signs pick. Whatever the signs, the bounds must be those of all four end products (or
// quotients) rounded outward: a wrong pick gives a range that misses values, or one too wide.

#include "expr/interval/interval_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "support/case_name.h"

namespace qv::interval {
namespace {

struct Bounds {
    double lo, hi;
};

// The operation `down` and `up` round on every pair of ends.
Bounds AllPairs(const Value& a, const Value& b, double (*down)(double, double), double (*up)(double, double)) {
    const double pairs[][2] = {{a.lo, b.lo}, {a.lo, b.hi}, {a.hi, b.lo}, {a.hi, b.hi}};
    Bounds r{kInf, -kInf};
    for (const auto& p : pairs) {
        r.lo = std::min(r.lo, down(p[0], p[1]));
        r.hi = std::max(r.hi, up(p[0], p[1]));
    }
    return r;
}

Bounds AllProducts(const Value& a, const Value& b) { return AllPairs(a, b, MulDown, MulUp); }
Bounds AllQuotients(const Value& a, const Value& b) { return AllPairs(a, b, DivDown, DivUp); }

// The bounds settled as every operation settles its result: clamped to the doubles, or no
// value where every product overflows.
void ExpectBounds(const Value& got, Bounds want, const Value& a, const Value& b, const std::string& what) {
    const Value settled = Settle(want.lo, want.hi, a, b);
    EXPECT_EQ(got.lo, settled.lo) << what;
    EXPECT_EQ(got.hi, settled.hi) << what;
    EXPECT_EQ(got.all, settled.all) << what;
    EXPECT_EQ(got.some, settled.some) << what;
}

std::string Show(const Value& a, const char* op, const Value& b) {
    return "[" + std::to_string(a.lo) + ", " + std::to_string(a.hi) + "] " + op + " [" + std::to_string(b.lo) + ", " +
           std::to_string(b.hi) + "]";
}

// Every product and, where the divisor keeps clear of 0, every quotient of a with b and of b
// with a; and the squares of both.
void ExpectAllPairs(const Value& a, const Value& b) {
    for (const auto& [u, v] : {std::pair{a, b}, std::pair{b, a}}) {
        ExpectBounds(Mul(u, v), AllProducts(u, v), u, v, Show(u, "*", v));
        if (v.lo > 0 || v.hi < 0) ExpectBounds(Div(u, v), AllQuotients(u, v), u, v, Show(u, "/", v));
        Bounds square = AllProducts(u, u);
        if (u.lo <= 0 && u.hi >= 0) square.lo = 0.0;
        ExpectBounds(Square(u), square, u, u, Show(u, "^2", u));
    }
}

struct SignCase {
    const char* name;
    Value range;
};

// Ranges of every sign, single values of every sign among them, and ends on 0; ends whose
// products and quotients are inexact, so the outward rounding shows.
const SignCase kSignCases[] = {
    {"Positive", Value::Of(0.3, 1.7)},
    {"Negative", Value::Of(-2.9, -0.1)},
    {"AcrossZero", Value::Of(-0.7, 1.3)},
    {"EndsAtZero", Value::Of(0.0, 2.2)},
    {"StartsBelowZeroEndsAtZero", Value::Of(-1.1, 0.0)},
    {"PositivePoint", Value::Point(3.0)},
    {"NegativePoint", Value::Point(-0.1)},
    {"ZeroPoint", Value::Point(0.0)},
    {"Tiny", Value::Of(1e-300, 3e-300)},
    {"Huge", Value::Of(-1e300, -1e299)},
};

class IntervalSignPicks : public ::testing::TestWithParam<SignCase> {};

TEST_P(IntervalSignPicks, GiveTheBoundsOfAllFourEnds) {
    for (const SignCase& other : kSignCases) ExpectAllPairs(GetParam().range, other.range);
}

INSTANTIATE_TEST_SUITE_P(Operands, IntervalSignPicks, ::testing::ValuesIn(kSignCases), testing::CaseName());

TEST(IntervalSignPicks, GiveTheBoundsOfAllFourEndsOnRandomRanges) {
    std::mt19937 random(14122026);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-20, 20);
    const auto draw = [&] {
        const double a = std::ldexp(unit(random), exponent(random));
        if (random() % 4 == 0) return Value::Point(a);  // a single value, as constants are
        const double b = std::ldexp(unit(random), exponent(random));
        return Value::Of(std::min(a, b), std::max(a, b));
    };
    for (int round = 0; round < 2000; ++round) ExpectAllPairs(draw(), draw());
}

}  // namespace
}  // namespace qv::interval
