// Evaluation over ranges: the enclosure holds every value the one-point evaluation gives inside
// the range, the domain and jump flags agree with what the points show, and on monotone
// functions the enclosure is as narrow as the values at the ends allow.

#include "expr/interval/interval_curve.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/compiled_curve.h"
#include "support/case_name.h"

namespace qv {
namespace {

using interval::Domain;
using interval::Enclosure;
using interval::Interval;

// Texts of every operator, built-in and prelude function, with ranges around their poles,
// jumps, domain edges and fast oscillations.
const char* const kTexts[] = {
    "x^2-3x",    "-x^3+x",    "sin(x)",     "cos(3x)",  "tan(x)",    "1/(x-1)",   "sqr(x)",           "log(x)",
    "ln(x)",     "int(x)",    "sgn(x)",     "abs(x-1)", "arcsin(x)", "arccos(x)", "arctan(x)",        "atn(x)",
    "root(3,x)", "logn(2,x)", "sinh(x)",    "cosh(x)",  "tanh(x)",   "round(x)",  "x(x-3)/(x-3.001)", "sin(40/x)",
    "e^x",       "x^x",       "2^x",        "x^-2",     "x^0.5",     "x%3",       "(x+1)^(x-1)",      "sqr(1-x^2)",
    "1/sin(x)",  "1/(x^2+1)", "sgn(x)*x^2", "int(1/x)",
};

// Each range sits on a feature of the texts: {0.999, 1.001} straddles the pole of 1/(x-1),
// {3.0009, 3.0011} the pole at 3.001 of x(x-3)/(x-3.001), {1.5707, 1.5709} the pole of tan at
// pi/2, {-3.2, -3.1} the zero of sin at -pi, and {-1e-9, 1e-9} the pole at 0 of int(1/x) and
// sin(40/x). The degenerate {1, 1} and {0, 0} ask for a single point given as a range.
const Interval kRanges[] = {{-5, 5},       {0.5, 0.75},      {-1, 1},      {0.999, 1.001}, {3.0009, 3.0011},
                            {-0.01, 0.02}, {1, 1},           {-3.2, -3.1}, {100, 101},     {2.9, 3.1},
                            {-1e-9, 1e-9}, {1.5707, 1.5709}, {0, 0},       {-2, -1.5},     {1e3, 1e4}};

// Every point inside the range that has a value lies in the enclosure, and the domain flag is
// never contradicted by a point.
void ExpectContains(Evaluator& evaluator, const char* text, Interval range, const std::vector<double>& qs) {
    // Both curves read the same text in the same mode, so a mismatch points at the range
    // evaluation rather than at parsing.
    IntervalCurve ranges(evaluator, PlotMode::Rectangular, text);
    CompiledCurve points(evaluator, PlotMode::Rectangular, text);
    // One enclosure covers the whole range and is then checked against every sample.
    const Enclosure e = ranges.F(range);
    // A text that cannot be read gives no meaningful enclosure; the failed ASSERT returns from
    // this helper, so no value mismatches are reported after it.
    ASSERT_EQ(e.syntaxError, 0) << text;
    for (const double q : qs) {
        const EvalResult r = points.F(q);
        // A point with a value rules out Nowhere and a failing point rules out Everywhere, so
        // Partly is the one flag that no sample can contradict.
        if (r.ok()) {
            EXPECT_NE(e.domain, Domain::Nowhere) << text << " at " << q;
            EXPECT_LE(e.value.lo, r.value) << text << " at " << q << " over [" << range.lo << ", " << range.hi << "]";
            EXPECT_GE(e.value.hi, r.value) << text << " at " << q << " over [" << range.lo << ", " << range.hi << "]";
        } else {
            EXPECT_NE(e.domain, Domain::Everywhere) << text << " fails at " << q;
        }
    }
}

// The result has n + 1 evenly spaced points with both ends included; for example range {0, 1} with
// n = 4 gives 0, 0.25, 0.5, 0.75 and 1.
std::vector<double> Dense(Interval range, int n) {
    std::vector<double> qs;
    // Each point is computed from lo and its own i rather than by adding a step over and over, so
    // rounding does not pile up along the range.
    for (int i = 0; i <= n; ++i) qs.push_back(range.lo + (range.hi - range.lo) * i / n);
    return qs;
}

// Each of the 36 texts meets each of the 15 ranges, which makes 540 enclosures of 2001 samples
// each.
TEST(IntervalEvaluation, EnclosesEveryValueOfDenseSampling) {
    Evaluator evaluator;
    for (const char* text : kTexts)
        for (const Interval range : kRanges) ExpectContains(evaluator, text, range, Dense(range, 2000));
}

TEST(IntervalEvaluation, EnclosesTheValuesInRandomRanges) {
    Evaluator evaluator;
    // The fixed seed makes the random ranges the same on every run.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> centre(-20, 20);
    std::uniform_real_distribution<double> exponent(-12, 1.5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 300; ++round) {
        const char* text = kTexts[random() % std::size(kTexts)];
        // w = 10^exponent runs from 1e-12 up to about 31.6, so the widths span many orders of
        // magnitude. Each end reaches a random fraction of w from c, so c always lies inside; c =
        // 2, w = 0.1 and draws 0.3 and 0.6 give [1.97, 2.06].
        const double c = centre(random), w = std::pow(10.0, exponent(random));
        const Interval range{c - w * unit(random), c + w * unit(random)};
        // The ends are sampled on purpose, since random interior draws would almost never land on
        // them.
        std::vector<double> qs = {range.lo, range.hi};
        for (int i = 0; i < 60; ++i) qs.push_back(range.lo + (range.hi - range.lo) * unit(random));
        ExpectContains(evaluator, text, range, qs);
    }
}

struct TightCase {
    const char* name;
    const char* text;
    Interval range;
    double lo, hi;  // the exact range of values
};

class IntervalTightness : public ::testing::TestWithParam<TightCase> {};

// On a function monotone over the range the enclosure is the values at the ends, give or take a
// few units in the last place.
TEST_P(IntervalTightness, IsTheValuesAtTheEnds) {
    const TightCase& c = GetParam();
    Evaluator evaluator;
    const Enclosure e = IntervalCurve(evaluator, PlotMode::Rectangular, c.text).F(c.range);
    EXPECT_EQ(e.domain, Domain::Everywhere);
    EXPECT_TRUE(e.continuous);
    // The slack scales with the largest end: for Cube, -8 to 27, it is 2.7e-12.
    const double slack = 1e-13 * std::max({1.0, std::fabs(c.lo), std::fabs(c.hi)});
    // The first two checks require the enclosure to contain the exact values. The last two allow
    // it to exceed them by no more than the slack, so an enclosure that is correct but wide still
    // fails.
    EXPECT_LE(e.value.lo, c.lo);
    EXPECT_GE(e.value.hi, c.hi);
    EXPECT_GE(e.value.lo, c.lo - slack);
    EXPECT_LE(e.value.hi, c.hi + slack);
}

// Square and SineAroundItsTop are not monotone over their ranges: one end of the expected values
// is the interior extreme (0 at x = 0, 1 at pi/2). They check that an interior extreme is enclosed
// tightly too.
INSTANTIATE_TEST_SUITE_P(Monotone, IntervalTightness,
                         ::testing::Values(TightCase{"Cube", "x^3", {-2, 3}, -8, 27},
                                           TightCase{"Linear", "2x+1", {0, 1}, 1, 3},
                                           TightCase{"Exp", "e^x", {0, 1}, 1, std::exp(1.0)},
                                           TightCase{"SquareRoot", "sqr(x)", {4, 9}, 2, 3},
                                           TightCase{"NaturalLog", "ln(x)", {1, std::exp(2.0)}, 0, 2},
                                           TightCase{"Arctan", "arctan(x)", {-1, 1}, -std::atan(1.0), std::atan(1.0)},
                                           TightCase{"SineAroundItsTop", "sin(x)", {1, 2}, std::sin(1.0), 1},
                                           TightCase{"CubeRoot", "root(3,x)", {8, 27}, 2, 3},
                                           TightCase{"Square", "x^2", {-3, 2}, 0, 9}),
                         testing::CaseName());

struct FlagCase {
    const char* name;
    const char* text;
    Interval range;
    Domain domain;
    bool continuous;
};

class IntervalFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(IntervalFlags, TellWhereItIsDefinedAndWhereItMayJump) {
    const FlagCase& c = GetParam();
    Evaluator evaluator;
    const Enclosure e = IntervalCurve(evaluator, PlotMode::Rectangular, c.text).F(c.range);
    EXPECT_EQ(e.domain, c.domain);
    // Where the domain is Nowhere there is no value that could jump, so the continuity flag is not
    // compared; the Nowhere rows carry true only to fill the field.
    if (c.domain != Domain::Nowhere) {
        EXPECT_EQ(e.continuous, c.continuous);
    }
}

// The two e^x rows rest on overflow: e^x leaves the double range at about x = 709.78, so [800,
// 900] lies wholly beyond it and [700, 800] only partly.
INSTANTIATE_TEST_SUITE_P(
    Decorations, IntervalFlags,
    ::testing::Values(FlagCase{"RootOfNegatives", "sqr(x)", {-2, -1}, Domain::Nowhere, true},
                      FlagCase{"RootAcrossZero", "sqr(x)", {-1, 1}, Domain::Partly, true},
                      FlagCase{"RootOfPositives", "sqr(x)", {1, 2}, Domain::Everywhere, true},
                      FlagCase{"LogAtZero", "log(x)", {0, 0}, Domain::Nowhere, true},
                      FlagCase{"Pole", "1/(x-1)", {0.5, 1.5}, Domain::Partly, false},
                      FlagCase{"PoleOnlyNearby", "1/(x-1)", {1.5, 2}, Domain::Everywhere, true},
                      FlagCase{"IntInsideAStep", "int(x)", {0.2, 0.8}, Domain::Everywhere, true},
                      FlagCase{"IntAcrossAStep", "int(x)", {0.5, 1.5}, Domain::Everywhere, false},
                      FlagCase{"SgnAcrossZero", "sgn(x)", {-1, 1}, Domain::Everywhere, false},
                      FlagCase{"TanAcrossItsPole", "tan(x)", {1.5, 1.6}, Domain::Everywhere, false},
                      FlagCase{"ArcsinBeyondOne", "arcsin(x)", {2, 3}, Domain::Nowhere, true},
                      FlagCase{"ArcsinAcrossOne", "arcsin(x)", {0.5, 1.5}, Domain::Partly, false},
                      FlagCase{"ExpOverflows", "e^x", {800, 900}, Domain::Nowhere, true},
                      FlagCase{"ExpMayOverflow", "e^x", {700, 800}, Domain::Partly, true},
                      FlagCase{"NegativeBaseFractionalPower", "x^0.5", {-4, -1}, Domain::Nowhere, true}),
    testing::CaseName());

TEST(IntervalEvaluation, ReportsATextThatCannotBeRead) {
    Evaluator evaluator;
    // These are two kinds of unreadable text, an unclosed parenthesis and an unknown function
    // name. Only a nonzero code is required, not any particular one.
    EXPECT_NE(IntervalCurve(evaluator, PlotMode::Rectangular, "sin(x").F({0, 1}).syntaxError, 0);
    EXPECT_NE(IntervalCurve(evaluator, PlotMode::Rectangular, "nosuch(x)").F({0, 1}).syntaxError, 0);
}

// A parametric curve gives both coordinates over the parameter range; a polar one its radius.
TEST(IntervalEvaluation, FollowsTheModesVariableLetter) {
    Evaluator evaluator;
    // A parametric curve takes two texts in t; F encloses the first coordinate and Y the second.
    // Over t in [1, 2], t^2 spans [1, 4] and 2t spans [2, 4].
    IntervalCurve parametric(evaluator, PlotMode::Parametric, "t^2", "2t");
    const Enclosure x = parametric.F({1, 2}), y = parametric.Y({1, 2});
    EXPECT_LE(x.value.lo, 1);
    EXPECT_GE(x.value.hi, 4);
    // The upper bound on x keeps the enclosure from passing while merely loose.
    EXPECT_LT(x.value.hi, 4.0001);
    EXPECT_LE(y.value.lo, 2);
    EXPECT_GE(y.value.hi, 4);
    // A polar text uses the letter a; 2a reaches 2 at a = 1, the top of [0, 1].
    IntervalCurve polar(evaluator, PlotMode::Polar, "2a");
    EXPECT_GE(polar.F({0, 1}).value.hi, 2);
}

}  // namespace
}  // namespace qv
