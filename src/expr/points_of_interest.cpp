#include "expr/points_of_interest.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qv {

namespace {

// A zero landing exactly on a sample: the bisection would walk past it (a product of 0 moves
// the right end), so the sample itself is the zero, at the tightest tolerance.
constexpr int kExactZeroDigits = 12;

std::vector<SlotPoint> SampleGrid(CompiledCurve& curve, const InterestGrid& grid) {
    const auto count = static_cast<std::size_t>(grid.columns + 1);
    std::vector<double> q(count);
    for (std::size_t i = 0; i < count; ++i) q[i] = grid.At(static_cast<int>(i));
    std::vector<SlotPoint> points(count);
    curve.At(q, points);
    return points;
}

bool Defined(const SlotPoint& p) { return p.errorClass == ErrorClass::None; }

// What the searches follow: the curve's y along its parameter. A rectangular curve's point is
// already (x, y) with x the parameter; the others give their parameter in place of x, so that
// the five-point search narrows the parameter.
SlotSampler FollowedValue(CompiledCurve& curve) {
    if (curve.mode() == PlotMode::Rectangular) return [&curve](double q) { return curve.At(q); };
    return [&curve](double q) {
        const SlotPoint p = curve.At(q);
        if (!Defined(p)) return p;
        return SlotPoint{q, p.y, ErrorClass::None};
    };
}

bool Within(double q, double a, double b) { return std::min(a, b) <= q && q <= std::max(a, b); }

void AddZeros(CompiledCurve& curve, const InterestGrid& grid, const std::vector<SlotPoint>& s,
              std::vector<PointOfInterest>& out) {
    const SlotSampler f = FollowedValue(curve);
    int found = 0;
    for (std::size_t i = 0; i < s.size() && found < kMaxInterestsPerKind; ++i) {
        const double q = grid.At(static_cast<int>(i));
        if (Defined(s[i]) && s[i].y == 0) {
            out.push_back({InterestKind::Zero, q, s[i], kExactZeroDigits, -1});
            ++found;
            continue;
        }
        if (i + 1 == s.size() || !Defined(s[i]) || !Defined(s[i + 1]) || !(s[i].y * s[i + 1].y < 0)) continue;
        const double next = grid.At(static_cast<int>(i + 1));
        BisectionMemory memory;
        const SearchResult r = FindZero(f, q, next, memory);
        // A pole changes the sign as well; the value test turns it away.
        if (!r.found || !Within(r.x, q, next)) continue;
        out.push_back({InterestKind::Zero, r.x, curve.At(r.x), r.digits, -1});
        ++found;
    }
}

void AddExtrema(CompiledCurve& curve, const InterestGrid& grid, const std::vector<SlotPoint>& s, Extremum kind,
                std::vector<PointOfInterest>& out) {
    const SlotSampler f = FollowedValue(curve);
    const bool minimum = kind == Extremum::Minimum;
    int found = 0;
    for (std::size_t i = 1; i + 1 < s.size() && found < kMaxInterestsPerKind; ++i) {
        if (!Defined(s[i - 1]) || !Defined(s[i]) || !Defined(s[i + 1])) continue;
        const double before = s[i - 1].y, here = s[i].y, after = s[i + 1].y;
        // Strict on the left, so that a flat stretch counts once, and a constant never.
        const bool bracket = minimum ? (before > here && here <= after) : (before < here && here >= after);
        if (!bracket) continue;
        const double left = grid.At(static_cast<int>(i - 1)), right = grid.At(static_cast<int>(i + 1));
        const SearchResult r = FindExtremum(f, kind, left, right);
        // Beside a pole the search runs off to a huge value: a true extremum differs from the
        // sample by no more than the samples around it do.
        const double spread = std::fabs(before - here) + std::fabs(after - here);
        if (!r.found || !Within(r.x, left, right) || !(std::fabs(r.y - here) <= spread)) continue;
        out.push_back({minimum ? InterestKind::Minimum : InterestKind::Maximum, r.x, curve.At(r.x), 0, -1});
        ++found;
    }
}

}  // namespace

std::vector<PointOfInterest> FindPointsOfInterest(CompiledCurve& curve, const InterestGrid& grid) {
    std::vector<PointOfInterest> out;
    if (curve.empty() || grid.columns <= 0 || !(grid.hi != grid.lo)) return out;
    const std::vector<SlotPoint> samples = SampleGrid(curve, grid);
    AddZeros(curve, grid, samples, out);
    AddExtrema(curve, grid, samples, Extremum::Minimum, out);
    AddExtrema(curve, grid, samples, Extremum::Maximum, out);
    return out;
}

std::vector<PointOfInterest> FindIntersections(CompiledCurve& first, CompiledCurve& second, int secondSlot,
                                               const InterestGrid& grid) {
    std::vector<PointOfInterest> out;
    if (first.empty() || second.empty() || grid.columns <= 0 || !(grid.hi != grid.lo)) return out;
    const std::vector<SlotPoint> a = SampleGrid(first, grid);
    const std::vector<SlotPoint> b = SampleGrid(second, grid);
    const SlotSampler f1 = [&first](double q) { return first.At(q); };
    const SlotSampler f2 = [&second](double q) { return second.At(q); };
    auto both = [&](std::size_t i) { return Defined(a[i]) && Defined(b[i]); };
    for (std::size_t i = 0; i < a.size() && static_cast<int>(out.size()) < kMaxInterestsPerKind; ++i) {
        const double q = grid.At(static_cast<int>(i));
        if (both(i) && a[i].y == b[i].y) {
            out.push_back({InterestKind::Intersection, q, a[i], kExactZeroDigits, secondSlot});
            continue;
        }
        if (i + 1 == a.size() || !both(i) || !both(i + 1)) continue;
        if (!((a[i].y - b[i].y) * (a[i + 1].y - b[i + 1].y) < 0)) continue;
        const double next = grid.At(static_cast<int>(i + 1));
        BisectionMemory memory;
        const SearchResult r = FindIntersection(f1, f2, q, next, memory);
        if (!r.found || !Within(r.x, q, next)) continue;
        out.push_back({InterestKind::Intersection, r.x, first.At(r.x), r.digits, secondSlot});
    }
    return out;
}

}  // namespace qv
