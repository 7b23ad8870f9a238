#pragma once

// The points of interest of a curve across a parameter range: its zeros, its local minima and
// maxima, and where two rectangular curves meet. The range is sampled at evenly spaced columns;
// each bracket the samples show (a change of sign, a sample lower or higher than both its
// neighbours) is handed to the searches of the Calculus > Rectangular tools, so a point found
// here is the point those tools find between the same bounds.
//
// A rectangular curve follows y(x). A polar or parametric curve follows the y of its point along
// the parameter: its zeros are where it crosses the x axis, its extrema its lowest and highest
// points.

#include <vector>

#include "expr/compiled_curve.h"
#include "expr/search.h"

namespace qv {

enum class InterestKind { Zero, Minimum, Maximum, Intersection };

struct PointOfInterest {
    InterestKind kind = InterestKind::Zero;
    double q = 0;        // the parameter
    SlotPoint point;     // where the curve lies there
    int digits = 0;      // a bisection's n (zeros, intersections); 0 for an extremum
    int otherSlot = -1;  // the slot met, for an intersection
};

// The parameters lo + i * (hi - lo) / columns for i = 0 .. columns.
struct InterestGrid {
    double lo = 0, hi = 0;
    int columns = 0;

    double At(int i) const { return lo + i * (hi - lo) / columns; }
};

// More brackets than this of one kind in one curve are not searched: a curve that crosses the
// axis in every column has no points worth marking one by one.
inline constexpr int kMaxInterestsPerKind = 256;

// Zeros, minima and maxima of the curve on the grid, each kind in ascending parameter order.
std::vector<PointOfInterest> FindPointsOfInterest(CompiledCurve& curve, const InterestGrid& grid);

// Where the rectangular curves `first` and `second` meet on the grid, ascending; each point is
// first's, with `otherSlot` set to `secondSlot`.
std::vector<PointOfInterest> FindIntersections(CompiledCurve& first, CompiledCurve& second, int secondSlot,
                                               const InterestGrid& grid);

}  // namespace qv
