#include "expr/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "expr/sampling.h"
#include "support/case_name.h"

namespace qv {
namespace {

// Samplers of rectangular slots that count every sample taken.
class SearchTest : public ::testing::Test {
protected:
    SlotSampler Slot(std::string text) {
        return [this, text = std::move(text)](double q) {
            ++samples;
            return SampleSlot(evaluator, PlotMode::Rectangular, text, "", q);
        };
    }

    Evaluator evaluator;
    int samples = 0;
};

struct ZeroCase {
    const char* name;
    const char* f;
    double left, right;
    const char* text;
    int digits;  // of the attempt that passed, 0 for none
};

class ZeroTest : public SearchTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroTest, WritesTheZeroWithTheDigitsOfThePassingAttempt) {
    const ZeroCase& c = GetParam();
    BisectionMemory memory;
    const SearchResult r = FindZero(Slot(c.f), c.left, c.right, memory);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.found, c.digits != 0);
    EXPECT_EQ(r.digits, c.digits);
    EXPECT_EQ(r.x, memory.midpoint);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ZeroTest,
    ::testing::Values(
        ZeroCase{"SquareRootOfTwoPassesAtEight", "x^2-2", 0, 3, "Zero at: X = 1.4142136", 8},
        ZeroCase{"ReversedBoundsSameZero", "x^2-2", 3, 0, "Zero at: X = 1.4142136", 8},
        ZeroCase{"SinePassesAtTwelve", "sin(x)", 3, 4, "Zero at: X = 3.14159265359", 12},
        ZeroCase{"SineReversed", "sin(x)", 4, 3, "Zero at: X = 3.14159265359", 12},
        ZeroCase{"NoRealZero", "x^2+1", -1, 2, "No Sign Change", 0},
        // The first midpoint is the zero itself, but a product of 0 moves the right end, so every
        // attempt ends short of 1.
        ZeroCase{"MidpointOnTheZeroIsWalkedPast", "x^2-1", 0, 2, "No Sign Change", 0},
        ZeroCase{"SameFunctionOtherBounds", "x^2-1", 0.5, 3, "Zero at: X = 1.00000000000", 12},
        // Equal bounds: no step, so a fresh search tests x = 0.
        ZeroCase{"EqualBoundsTestZero", "x", 5, 5, "Zero at: X = 0.00000000000", 12},
        ZeroCase{"EqualBoundsSmallValueAtZero", "x+3E-7", 5, 5, "Zero at: X = 0.00000", 6},
        ZeroCase{"EqualBoundsValueAtZeroTooLarge", "x+1E-5", 5, 5, "No Sign Change", 0},
        // A text without a value anywhere counts as 0 throughout.
        ZeroCase{"FailedSamplesCountAsZero", "sqr(x)", -3, -1, "Zero at: X = -3.00000000000", 12}),
    qv::testing::CaseName());

// Two neighbouring doubles further apart than every tolerance, whose midpoint rounds back onto the
// left one: the interval never narrows, and each attempt stops only at its 100th step.
TEST_F(SearchTest, ZeroAttemptsStopAfterOneHundredSteps) {
    const double left = std::ldexp(1.0, 40);
    const double right = std::nextafter(left, 2 * left);
    ASSERT_EQ((left + right) / 2, left);
    BisectionMemory memory;
    EXPECT_EQ(FindZero(Slot("x^2+1"), left, right, memory).text, "No Sign Change");
    EXPECT_EQ(samples, 1608);
}

TEST_F(SearchTest, EqualBoundsTestTheMidpointHeldFromBefore) {
    BisectionMemory memory;
    ASSERT_EQ(FindZero(Slot("x-1.5"), 0, 3, memory).text, "Zero at: X = 1.50000000000");
    const SearchResult r = FindZero(Slot("x-1.5"), 7, 7, memory);
    EXPECT_EQ(r.text, "Zero at: X = 1.50000000000");
    EXPECT_EQ(FindZero(Slot("x"), 7, 7, memory).text, "No Sign Change");
}

struct ExtremumCase {
    const char* name;
    Extremum kind;
    const char* f;
    double left, right;
    const char* text;
    int samples;  // five a pass and the final one
};

class ExtremumTest : public SearchTest, public ::testing::WithParamInterface<ExtremumCase> {};

TEST_P(ExtremumTest, ReportsThePointBetweenTheTwoBestSamples) {
    const ExtremumCase& c = GetParam();
    const SearchResult r = FindExtremum(Slot(c.f), c.kind, c.left, c.right);
    EXPECT_EQ(r.text, c.text);
    if (c.samples > 0) {
        EXPECT_EQ(samples, c.samples);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExtremumTest,
    ::testing::Values(
        ExtremumCase{"MinimumOfShiftedSquare", Extremum::Minimum, "(x-1)^2", -5, 5, "Minimum at: X = 1.0   Y = 0.0", 0},
        ExtremumCase{"MinimumReversedBounds", Extremum::Minimum, "(x-1)^2", 5, -5, "Minimum at: X = 1.0   Y = 0.0", 0},
        // The two largest samples are the equal ends: one pass, and the point between them.
        ExtremumCase{"MaximumOfSquareEqualEnds", Extremum::Maximum, "x^2", -1, 1, "Maximum at: X = 0.0   Y = 0.0", 6},
        // Five equal samples sort to the order 2, 1, 3, 4, 0 (x = 4, 2, 6, 8, 0).
        ExtremumCase{"MinimumOfConstant", Extremum::Minimum, "3", 0, 8, "Minimum at: X = 3.0   Y = 3.0", 6},
        ExtremumCase{"MaximumOfConstant", Extremum::Maximum, "3", 0, 8, "Maximum at: X = 4.0   Y = 3.0", 6},
        // The two best samples are the unequal ends in every pass: the interval never shrinks.
        ExtremumCase{"MinimumAtBothEndsFails", Extremum::Minimum, "-x^2+0.1x", -1, 1, "Could not find minimum", 505},
        ExtremumCase{"MaximumAtBothEndsFails", Extremum::Maximum, "x^2+0.1x", -1, 1, "Could not find maximum", 505},
        ExtremumCase{"EqualBoundsSampleOnce", Extremum::Maximum, "x^2", 2, 2, "Maximum at: X = 2.0   Y = 4.0", 1}),
    qv::testing::CaseName());

struct IntersectionCase {
    const char* name;
    const char* f1;
    const char* f2;
    double left, right;
    const char* text;
};

class IntersectionTest : public SearchTest, public ::testing::WithParamInterface<IntersectionCase> {};

TEST_P(IntersectionTest, WritesXAndYWithTheDigitsOfThePassingAttempt) {
    const IntersectionCase& c = GetParam();
    BisectionMemory memory;
    EXPECT_EQ(FindIntersection(Slot(c.f1), Slot(c.f2), c.left, c.right, memory).text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, IntersectionTest,
    ::testing::Values(
        IntersectionCase{"Lines", "x", "2-x", 0, 3, "Intersection at: X = 1.00000000000, Y = 1.00000000000"},
        IntersectionCase{"SineCosine", "sin(x)", "cos(x)", 0, 1.5,
                         "Intersection at: X = 0.78539816340, Y = 0.70710678119"},
        IntersectionCase{"SquareAndTwoPassAtEight", "x^2", "2", 0, 3, "Intersection at: X = 1.4142136, Y = 2.0000000"},
        IntersectionCase{"NoCrossing", "x^2", "-1", -2, 2, "Cannot find intersection"},
        // The second midpoint lands on -1 where the difference is 0; the search walks past it.
        IntersectionCase{"MidpointOnTheCrossingIsWalkedPast", "x^2", "1", -2, 2, "Cannot find intersection"},
        // Failed samples of sqr(x) count as 0 and the search drifts to -1, where the value test
        // passes but F1 has no value.
        IntersectionCase{"DriftIntoTheUndefined", "sqr(x)", "0", -1, 1, "Cannot find intersection"},
        IntersectionCase{"TextThatNeverEvaluates", "2*(x", "0", -1, 1, "Cannot find intersection"},
        IntersectionCase{"EqualBoundsTestZero", "x", "0", 4, 4, "Intersection at: X = 0.00000000000, Y = 0.00000000000"},
        IntersectionCase{"EqualBoundsNoCrossingAtZero", "x+1", "0", 4, 4, "Cannot find intersection"}),
    qv::testing::CaseName());

// Records tagged with their starting index in x, so the order that comes out can be read.
std::vector<SlotPoint> Tagged(const std::vector<double>& ys) {
    std::vector<SlotPoint> records;
    for (std::size_t i = 0; i < ys.size(); ++i) records.push_back({static_cast<double>(i), ys[i], ErrorClass::None});
    return records;
}

std::vector<int> Order(const std::vector<SlotPoint>& records) {
    std::vector<int> order;
    order.reserve(records.size());
    for (const SlotPoint& r : records) order.push_back(static_cast<int>(r.x));
    return order;
}

TEST(SortSamplesByY, TiesEndInTheOrderOfThePivotScheme) {
    struct Case {
        std::vector<double> ys;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {{3, 3, 3, 3, 3}, {2, 1, 3, 4, 0}},
        {{5, 4, 3, 2, 1}, {4, 3, 2, 1, 0}},
        {{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}},
        {{2, 1, 2, 1, 2}, {1, 3, 2, 4, 0}},
        {{0, 0, 0, 1.41, 2}, {2, 1, 0, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<SlotPoint> records = Tagged(c.ys);
        SortSamplesByY(records, 0, 4);
        EXPECT_EQ(Order(records), c.order) << ::testing::PrintToString(c.ys);
    }
}

TEST(SortSamplesByY, SortsEveryArrangementAndMovesWholeRecords) {
    std::array<double, 6> ys = {1, 1, 2, 3, 3, 5};
    do {
        std::vector<SlotPoint> records = Tagged({ys.begin(), ys.end()});
        for (SlotPoint& r : records) r.errorClass = static_cast<ErrorClass>(r.x);
        SortSamplesByY(records, 0, 5);
        EXPECT_TRUE(std::is_sorted(records.begin(), records.end(),
                                   [](const SlotPoint& a, const SlotPoint& b) { return a.y < b.y; }));
        for (const SlotPoint& r : records) {
            EXPECT_EQ(r.errorClass, static_cast<ErrorClass>(r.x));
            EXPECT_EQ(r.y, ys[static_cast<std::size_t>(r.x)]);
        }
    } while (std::next_permutation(ys.begin(), ys.end()));
}

TEST(SortSamplesByY, LeavesRecordsOutsideTheRangeAlone) {
    std::vector<SlotPoint> records = Tagged({9, 5, 4, 3, 0});
    SortSamplesByY(records, 1, 3);
    EXPECT_EQ(Order(records), (std::vector<int>{0, 3, 2, 1, 4}));
}

}  // namespace
}  // namespace qv
