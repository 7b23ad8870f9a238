// The sign of a text's slope over a range: proven where the derivative keeps clear of 0, "not
// known" at a turning point, a pole, an infinite slope or an operation that is not followed; a
// proven sign always agrees with the values the one-point evaluation gives inside the range.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "expr/compiled_curve.h"
#include "expr/interval/interval_curve.h"
#include "support/case_name.h"

namespace qv {
namespace {

using interval::Interval;

struct SlopeCase {
    const char* name;
    const char* text;
    Interval range;
    int sign;
};

class IntervalSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(IntervalSlope, IsProvenOnlyWhereTheDerivativeKeepsItsSign) {
    const SlopeCase& c = GetParam();
    Evaluator evaluator;
    EXPECT_EQ(IntervalCurve(evaluator, PlotMode::Rectangular, c.text).Slope(c.range), c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, IntervalSlope,
    ::testing::Values(
        SlopeCase{"ParabolaRising", "2x^2+3x-1", {0, 1}, 1}, SlopeCase{"ParabolaFalling", "2x^2+3x-1", {-2, -1}, -1},
        SlopeCase{"ParabolaAtItsVertex", "2x^2+3x-1", {-1, 0}, 0}, SlopeCase{"Identity", "x", {-1, 1}, 1},
        SlopeCase{"Constant", "3", {0, 1}, 0}, SlopeCase{"CubeThroughFlatPoint", "x^3", {-1, 1}, 0},
        SlopeCase{"CubeAwayFromIt", "x^3", {1, 2}, 1}, SlopeCase{"NegatedCube", "-x^3+x", {1, 2}, -1},
        SlopeCase{"Quotient", "x/(x+1)", {0, 0.2}, 1}, SlopeCase{"ReciprocalFalls", "1/x", {1, 2}, -1},
        SlopeCase{"ReciprocalAcrossItsPole", "1/x", {-1, 1}, 0}, SlopeCase{"SineRising", "sin(x)", {0, 1}, 1},
        SlopeCase{"SineFalling", "sin(x)", {2, 3}, -1}, SlopeCase{"SineAtItsTop", "sin(x)", {1, 2}, 0},
        SlopeCase{"CosineFalling", "cos(3x)", {0.1, 0.9}, -1}, SlopeCase{"PowerOfE", "e^(-x)", {0, 1}, -1},
        SlopeCase{"PowerOfAPositiveRange", "x^x", {1, 2}, 1}, SlopeCase{"PowerOfARangeReachingZero", "x^x", {0, 1}, 0},
        SlopeCase{"NaturalLog", "ln(x)", {1, 2}, 1}, SlopeCase{"RootRising", "sqr(x)", {1, 4}, 1},
        SlopeCase{"RootWithInfiniteSlopeAtZero", "sqr(x)", {0, 1}, 0}, SlopeCase{"Arctan", "atn(2x)", {-1, 1}, 1},
        SlopeCase{"TangentRising", "tan(x)", {0, 1}, 1}, SlopeCase{"TangentAcrossItsPole", "tan(x)", {1.5, 1.6}, 0},
        SlopeCase{"WholePartNotFollowed", "int(x)+x", {0.2, 0.8}, 0}, SlopeCase{"AbsNotFollowed", "abs(x)", {1, 2}, 0},
        SlopeCase{"NoValueHere", "sqr(x)", {-2, -1}, 0}),
    testing::CaseName());

// Texts whose slope may be proven, over random ranges: wherever a sign is claimed, the values at
// increasing points move that way (give or take their rounding).
TEST(IntervalSlope, AgreesWithThePointValuesWhereItClaimsASign) {
    const char* const texts[] = {"2x^2+3x-1",  "x^3-2x",   "sin(x)",   "cos(3x)+x/2", "1/(x-1)", "x/(x^2+1)",
                                 "sqr(x)+x^2", "ln(x)-x",  "atn(x)*x", "e^(x/3)-x^2", "tan(x)",  "-x^5+3",
                                 "(x-2)^-2",   "sin(x)^2", "x^0.5-x",  "2^x-x^2",     "x^x"};
    Evaluator evaluator;
    std::mt19937 random(14122026);
    std::uniform_real_distribution<double> centre(-6, 6);
    std::uniform_real_distribution<double> width(0.001, 2);
    int claimed = 0;
    for (int round = 0; round < 600; ++round) {
        const char* text = texts[random() % std::size(texts)];
        const double lo = centre(random);
        const Interval range{lo, lo + width(random)};
        const int sign = IntervalCurve(evaluator, PlotMode::Rectangular, text).Slope(range);
        if (sign == 0) continue;
        ++claimed;
        CompiledCurve points(evaluator, PlotMode::Rectangular, text);
        double last = 0;
        for (int i = 0; i <= 200; ++i) {
            const double q = range.lo + (range.hi - range.lo) * i / 200;
            const EvalResult r = points.F(q);
            ASSERT_TRUE(r.ok()) << text << " claimed monotone over [" << range.lo << ", " << range.hi << "]";
            if (i > 0) {
                const double slack = 1e-12 * (1 + std::fabs(last));
                EXPECT_GE(sign * (r.value - last), -slack) << text << " at " << q;
            }
            last = r.value;
        }
    }
    EXPECT_GT(claimed, 100);  // the comparison was made often enough to mean something
}

}  // namespace
}  // namespace qv
