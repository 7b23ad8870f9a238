/*
 * Tests that FindPointsOfInterest turns a compiled curve, sampled over an InterestGrid, into
 * zeros, minima and maxima, and that FindIntersections finds where two curves meet. Each case
 * builds a CompiledCurve on one shared Evaluator, splits the found points into three lists by kind
 * with Sorted, and compares each list, in order, with the expected values to within 1e-7 using
 * ExpectNear.
 */
#include "expr/points_of_interest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qv {
namespace {

// The expected zeros and extrema are multiples of this 15-digit literal; it lies within about
// 4e-15 of pi, far inside the 1e-7 tolerance.
constexpr double kPi = 3.14159265358979;

struct Found {
    std::vector<double> zeros, minima, maxima;
};

// Each kind keeps the order in which FindPointsOfInterest returned it, and other kinds such as
// Intersection are dropped. The expected lists are written in ascending order, so the comparison
// also requires that order.
Found Sorted(const std::vector<PointOfInterest>& points) {
    Found f;
    for (const PointOfInterest& p : points) {
        if (p.kind == InterestKind::Zero) f.zeros.push_back(p.q);
        if (p.kind == InterestKind::Minimum) f.minima.push_back(p.q);
        if (p.kind == InterestKind::Maximum) f.maxima.push_back(p.q);
    }
    return f;
}

// ASSERT_EQ on the sizes stops before the loop could index past the shorter list; inside a void
// helper it returns only from ExpectNear, and the test goes on to its next list.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-7) << i;
}

TEST(PointsOfInterest, BracketsFromTheSamplesAreSearched) {
    struct Case {
        const char* f;
        PlotMode mode;
        InterestGrid grid;
        std::vector<double> zeros, minima, maxima;
    };
    const Case cases[] = {
        // Zeros on a sample (exactly 0 there) and between samples; the minimum between them.
        {"x^2-1", PlotMode::Rectangular, {-2, 2, 400}, {-1, 1}, {0}, {}},
        {"x^2-2", PlotMode::Rectangular, {-3, 3, 400}, {-std::sqrt(2.0), std::sqrt(2.0)}, {0}, {}},
        // A pole changes the sign but is no zero; a constant has no extremum.
        {"1/x", PlotMode::Rectangular, {-1, 1, 401}, {}, {}, {}},
        {"5", PlotMode::Rectangular, {-1, 1, 400}, {}, {}, {}},
        // Undefined left of 0: nothing is bracketed across the gap.
        {"sqr(x)-1", PlotMode::Rectangular, {-3, 3, 400}, {1}, {}, {}},
        {"sin(x)", PlotMode::Rectangular, {-1, 7, 400}, {0, kPi, 2 * kPi}, {3 * kPi / 2}, {kPi / 2}},
        // A polar curve follows its y along the angle: the circle's lowest and highest points.
        {"1", PlotMode::Polar, {0.1, 6.2, 400}, {kPi}, {3 * kPi / 2}, {kPi / 2}},
    };
    Evaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        CompiledCurve curve(evaluator, c.mode, c.f);
        const Found f = Sorted(FindPointsOfInterest(curve, c.grid));
        ExpectNear(f.zeros, c.zeros);
        ExpectNear(f.minima, c.minima);
        ExpectNear(f.maxima, c.maxima);
    }
}

TEST(PointsOfInterest, IntersectionsAreTheFirstCurvesPoints) {
    Evaluator evaluator;
    CompiledCurve first(evaluator, PlotMode::Rectangular, "x^2");
    CompiledCurve second(evaluator, PlotMode::Rectangular, "x+2");
    // x^2 = x+2 gives x^2-x-2 = 0, so x = -1 and x = 2, where y = 4. The 3 passed here comes back
    // as otherSlot in each result.
    const std::vector<PointOfInterest> met = FindIntersections(first, second, 3, {-5, 5, 333});
    ASSERT_EQ(met.size(), 2u);
    EXPECT_NEAR(met[0].q, -1, 1e-9);
    EXPECT_NEAR(met[1].q, 2, 1e-9);
    EXPECT_NEAR(met[1].point.y, 4, 1e-8);
    EXPECT_EQ(met[1].otherSlot, 3);
    EXPECT_EQ(met[1].kind, InterestKind::Intersection);
}

TEST(PointsOfInterest, ManyBracketsAreCapped) {
    Evaluator evaluator;
    CompiledCurve curve(evaluator, PlotMode::Rectangular, "sin(400*x)");
    const Found f = Sorted(FindPointsOfInterest(curve, {0, 2000, 20000}));
    // The test asks for exactly kMaxInterestsPerKind zeros, so the finder must stop at the cap
    // when the sampled sine changes sign far more often than that.
    EXPECT_EQ(static_cast<int>(f.zeros.size()), kMaxInterestsPerKind);
}

}  // namespace
}  // namespace qv
