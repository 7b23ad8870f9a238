/*
 * Checks the numeric sums behind integrals, polar areas and arc lengths, then the colour and row
 * helpers used to draw derived curves. Each sum takes a sampler, which maps a parameter to a
 * SlotPoint, and an optional SumWatch. The watch's beforeStep may refuse the next step, and then
 * the sum has no value; its afterStep receives each step's point and term. The fixture builds
 * samplers on SampleSlot, so a failed sample arrives with its error class as it would in plotting.
 * The result texts are formatted by separate functions from the sums' values.
 */
#include "expr/sums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/derived_curves.h"
#include "expr/sampling.h"

namespace qv {
namespace {

// Written to fourteen or fifteen digits, which the result texts show rounded to eight decimals, as
// 3.14159265 and 6.28318531.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

class SumsTest : public ::testing::Test {
protected:
    // The lambda holds this, so a sampler must not outlive the fixture; the mode and texts are
    // captured by value.
    Sampler SlotSampler(PlotMode mode, const std::string& f, const std::string& y = "") {
        return [this, mode, f, y](double q) { return SampleSlot(evaluator, mode, f, y, q); };
    }

    Evaluator evaluator;
};

struct TrapezoidCase {
    const char* f;
    double a, b;
    TrapezoidKind kind;
    const char* text;
};

TEST_F(SumsTest, TrapezoidSumsGiveTheirResultTexts) {
    const auto S = TrapezoidKind::Signed;
    const auto U = TrapezoidKind::Unsigned;
    const std::vector<TrapezoidCase> cases = {
        {"x^2", 0, 3, S, "Integral from a = 0.0 to b = 3.0 is 9.000004"},
        {"sin(x)", 0, kPi, S, "Integral from a = 0.0 to b = 3.14159265 is 1.999998"},
        {"x", -1, 1, S, "Integral from a = -1.0 to b = 1.0 is 0.0"},
        {"x", -1, 1, U, "Unsigned Area from a = -1.0 to b = 1.0 is 1.0"},
        {"x", 1, -1, U, "Unsigned Area from a = 1.0 to b = -1.0 is 1.0"},
        {"x", 1, -1, S, "Integral from a = 1.0 to b = -1.0 is 0.0"},
        {"x-1", 0, 2, U, "Unsigned Area from a = 0.0 to b = 2.0 is 1.0"},
        {"x-1", 0, 2, S, "Integral from a = 0.0 to b = 2.0 is 0.0"},
        {"x", 2, 0, S, "Integral from a = 2.0 to b = 0.0 is -2.0"},
        {"x", 0, 2, S, "Integral from a = 0.0 to b = 2.0 is 2.0"},
        {"x^2", 1.5, 1.5, S, "Integral from a = 1.5 to b = 1.5 is 0.0"},
        {"x^2", 1.5, 1.5, U, "Unsigned Area from a = 1.5 to b = 1.5 is 0.0"},
    };
    for (const TrapezoidCase& c : cases) {
        const auto sum = TrapezoidSum(c.kind, c.a, c.b, SlotSampler(PlotMode::Rectangular, c.f));
        // Without a watch nothing can refuse a step, so every sum here must have a value.
        ASSERT_TRUE(sum) << c.f;
        const std::string text = c.kind == S ? IntegralResultText(c.a, c.b, *sum) : UnsignedAreaResultText(c.a, c.b, *sum);
        EXPECT_EQ(text, c.text) << c.f << " from " << c.a << " to " << c.b;
    }
}

// The failed samples left of 0 add nothing, so the sum is about the integral of the root over
// the right half, 2/3; they are reported at (0, 0) so that the caller draws their strips there.
TEST_F(SumsTest, SamplesWithoutValueAddNothingAndReportThePointZero) {
    std::vector<SlotPoint> reported;
    SumWatch watch;
    watch.afterStep = [&](const SlotPoint& p, double) { reported.push_back(p); };
    const auto sum = TrapezoidSum(TrapezoidKind::Signed, -1, 1, SlotSampler(PlotMode::Rectangular, "sqr(x)"), watch);
    ASSERT_TRUE(sum);
    EXPECT_NEAR(*sum, 2.0 / 3.0, 1e-4);
    // One report per interior sample: 999 of them from -0.998 to 0.998, 0.002 apart, since -0.998
    // + 998 * 0.002 = 0.998.
    ASSERT_EQ(reported.size(), 999u);
    EXPECT_EQ(reported[0].errorClass, ErrorClass::Domain);  // x = -0.998
    EXPECT_EQ(reported[0].x, 0);
    EXPECT_EQ(reported[0].y, 0);
    EXPECT_EQ(reported[998].errorClass, ErrorClass::None);
    EXPECT_DOUBLE_EQ(reported[998].x, 0.998);
}

TEST_F(SumsTest, TrapezoidTermsCarryTheSignOfTheStep) {
    std::vector<double> terms;
    SumWatch watch;
    watch.afterStep = [&](const SlotPoint&, double term) { terms.push_back(term); };
    // x from 2 to 0: every y is positive, every step negative.
    ASSERT_TRUE(TrapezoidSum(TrapezoidKind::Signed, 2, 0, SlotSampler(PlotMode::Rectangular, "x"), watch));
    ASSERT_EQ(terms.size(), 999u);
    for (double t : terms) ASSERT_LT(t, 0);
    // Unsigned sums report the signed term too: the caller colours by it only for the integral.
    terms.clear();
    ASSERT_TRUE(TrapezoidSum(TrapezoidKind::Unsigned, -1, 1, SlotSampler(PlotMode::Rectangular, "x"), watch));
    // Over -1 to 1 the first terms lie where y is negative and the last where it is positive, so
    // the unsigned sum still hands out signed terms.
    EXPECT_LT(terms.front(), 0);
    EXPECT_GT(terms.back(), 0);
}

TEST_F(SumsTest, AStopBeforeAStepGivesNoValueAndSamplesNoFurther) {
    int samples = 0;
    Sampler counting = [&](double q) {
        ++samples;
        return SlotPoint{q, q, ErrorClass::None};
    };
    int steps = 0;
    SumWatch watch;
    watch.beforeStep = [&] { return ++steps <= 10; };  // the eleventh step is refused
    EXPECT_FALSE(TrapezoidSum(TrapezoidKind::Signed, 0, 1, counting, watch));
    EXPECT_EQ(samples, 11);  // a and the ten interior points; never b
    steps = 0;
    samples = 0;
    // The polar sum samples only the right end of each sector, so ten steps take ten samples,
    // where the trapezoid and arc length sums also sample a.
    EXPECT_FALSE(PolarAreaSum(0, 1, counting, watch));
    EXPECT_EQ(samples, 10);
    steps = 0;
    samples = 0;
    EXPECT_FALSE(ArcLengthSum(0, 1, counting, watch));
    EXPECT_EQ(samples, 11);
}

// The trapezoid sum watches 999 steps, one per interior point, while the polar area and arc length
// watch 1000 each.
TEST_F(SumsTest, EveryStepIsWatched) {
    int before = 0, after = 0;
    // beforeStep counts and always allows the step, so every sum runs to its end.
    SumWatch watch{[&] { return ++before > 0; }, [&](const SlotPoint&, double) { ++after; }};
    ASSERT_TRUE(TrapezoidSum(TrapezoidKind::Signed, 0, 1, SlotSampler(PlotMode::Rectangular, "x"), watch));
    EXPECT_EQ(before, 999);
    EXPECT_EQ(after, 999);
    before = after = 0;
    ASSERT_TRUE(PolarAreaSum(0, 1, SlotSampler(PlotMode::Polar, "1"), watch));
    EXPECT_EQ(before, 1000);
    EXPECT_EQ(after, 1000);
    before = after = 0;
    ASSERT_TRUE(ArcLengthSum(0, 1, SlotSampler(PlotMode::Rectangular, "x"), watch));
    EXPECT_EQ(before, 1000);
    EXPECT_EQ(after, 1000);
}

// Because r = a grows over 0 to pi, each sector takes its larger radius, and the sum, 5.175467,
// exceeds pi^3/6. r = -1 gives the same area as r = 1, and reversed bounds give a negative area.
TEST_F(SumsTest, PolarAreaTakesTheRightEndOfEachSector) {
    struct Case {
        const char* f;
        double a, b;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"1", 0, kTwoPi, "Area from a = 0.0 to b = 6.28318531 is 3.141593"},
        {"1", kTwoPi, 0, "Area from a = 6.28318531 to b = 0.0 is -3.141593"},
        {"a", 0, kPi, "Area from a = 0.0 to b = 3.14159265 is 5.175467"},  // pi^3/6 is 5.167713
        {"-1", 0, kTwoPi, "Area from a = 0.0 to b = 6.28318531 is 3.141593"},
    };
    for (const Case& c : cases) {
        const auto area = PolarAreaSum(c.a, c.b, SlotSampler(PlotMode::Polar, c.f));
        ASSERT_TRUE(area) << c.f;
        EXPECT_EQ(PolarAreaResultText(c.a, c.b, *area), c.text) << c.f;
    }
}

// The length text carries no bounds, and reversed bounds give the same length. The full circle
// comes out at 6.283175, just under two pi, as chords are shorter than arcs; equal bounds give
// 0.0.
TEST_F(SumsTest, ArcLengthsOfEachMode) {
    struct Case {
        PlotMode mode;
        const char* f;
        const char* y;
        double a, b;
        const char* text;
    };
    const std::vector<Case> cases = {
        {PlotMode::Rectangular, "x", "", 0, 1, "Length = 1.414214"},
        {PlotMode::Rectangular, "x^2", "", 0, 1, "Length = 1.478943"},
        {PlotMode::Rectangular, "x^2", "", 1, 0, "Length = 1.478943"},
        {PlotMode::Polar, "1", "", 0, kTwoPi, "Length = 6.283175"},
        {PlotMode::Parametric, "cos(t)", "sin(t)", 0, kTwoPi, "Length = 6.283175"},
        {PlotMode::Rectangular, "x^2", "", 2, 2, "Length = 0.0"},
    };
    for (const Case& c : cases) {
        const auto length = ArcLengthSum(c.a, c.b, SlotSampler(c.mode, c.f, c.y));
        ASSERT_TRUE(length) << c.f;
        EXPECT_EQ(LengthResultText(*length), c.text) << c.f << " from " << c.a << " to " << c.b;
    }
}

// A sample without a value stands at the origin: the chords to and from it count.
TEST_F(SumsTest, ArcLengthCountsFailedSamplesAtTheOrigin) {
    Sampler holeAtHalf = [](double q) { return q == 0.5 ? SlotPoint{0, 0, ErrorClass::Domain} : SlotPoint{q, 10, ErrorClass::None}; };
    const auto length = ArcLengthSum(0, 1, holeAtHalf);
    ASSERT_TRUE(length);
    EXPECT_GT(*length, 20);  // twice the way down to (0, 0) and back
}

// DerivativeColour keeps three quarters of each channel, rounding down: 0xC0 = 192 becomes 144 =
// 0x90, and 0x03 becomes 2. IntegralColour halves each channel's sum with 0xFF, rounding down: 0
// becomes 0x7F and 0xC0 becomes (192 + 255) / 2 = 223 = 0xDF. The default red, 0xFF, lies in the
// low byte.
TEST(DerivedCurves, ColoursOfTheDefaultRedAndOfEveryChannel) {
    EXPECT_EQ(DerivativeColour(0xFF), 0xBFu);
    EXPECT_EQ(IntegralColour(0xFF), 0x7F7FFFu);
    EXPECT_EQ(DerivativeColour(0xFF0000), 0xBF0000u);
    EXPECT_EQ(IntegralColour(0xFF0000), 0xFF7F7Fu);
    EXPECT_EQ(DerivativeColour(0x00C000), 0x009000u);
    EXPECT_EQ(IntegralColour(0x00C000), 0x7FDF7Fu);
    EXPECT_EQ(DerivativeColour(0x030201), 0x020100u);  // remainders dropped
    EXPECT_EQ(IntegralColour(0x000000), 0x7F7F7Fu);
}

TEST(DerivedCurves, RowsInsideOnAndBeyondTheYRange) {
    struct Case {
        double v;
        CurveBand band;
        double row;
    };
    // Window y -10..10 on 80 rows (4 a unit), pen width 2; halves of a row go to the even one.
    const std::vector<Case> cases = {
        {0, CurveBand::Inside, 40},       {10, CurveBand::Inside, 0},       {-10, CurveBand::Inside, 80},
        {9.875, CurveBand::Inside, 0},    {9.625, CurveBand::Inside, 2},    {10.0001, CurveBand::Above, -2},
        {-10.0001, CurveBand::Below, 82},
    };
    // Inside rows come from (10 - v) * 4, so 0 gives 40, 9.875 gives 0.5 and so row 0, and 9.625
    // gives 1.5 and so row 2. The values just outside are put one pen width beyond the edge, at -2
    // and 82.
    for (const Case& c : cases) {
        const CurveRow r = DerivedCurveRow(c.v, -10, 10, 80, 2);
        EXPECT_EQ(r.band, c.band) << c.v;
        EXPECT_EQ(r.row, c.row) << c.v;
    }
}

}  // namespace
}  // namespace qv
