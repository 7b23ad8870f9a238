#pragma once

// The searches of the Calculus > Rectangular menu, free of any window so that the tools and the
// command line share them: a zero by relaxing bisection, a minimum or maximum by a five-point
// search, the intersection of two functions by the same bisection on their difference. Each
// result carries the exact text the PromptLine shows, a result or a failure message.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "expr/slot_settings.h"

namespace qv {

// One fresh sample of a slot at parameter q (SampleSlot of a rectangular slot).
using SlotSampler = std::function<SlotPoint(double q)>;

inline constexpr std::string_view kNoSignChange = "No Sign Change";
inline constexpr std::string_view kNoMinimum = "Could not find minimum";
inline constexpr std::string_view kNoMaximum = "Could not find maximum";
inline constexpr std::string_view kNoIntersection = "Cannot find intersection";
inline constexpr std::string_view kExtremumPattern = "0.0###########";

// The bisection's midpoint: the last one computed, kept across its attempts. With equal bounds
// no step is made and the value tested is whatever this holds, so its owner decides how long it
// lives (0 in a fresh one).
struct BisectionMemory {
    double midpoint = 0.0;
};

struct SearchResult {
    bool found = false;
    double x = 0.0;   // the point found (the last midpoint on a bisection failure)
    double y = 0.0;   // F(x) for an extremum, F1(x) for an intersection, the value tested for a zero
    int digits = 0;   // n of the bisection attempt that passed (12 down to 5)
    std::string text; // what the PromptLine shows: the result, or the failure message
};

// Relaxing bisection on a change of sign between `left` and `right` (either order). Attempts with
// tolerance 10^-n for n = 12 down to 5, at most 100 steps each; a failed sample counts as 0.
SearchResult FindZero(const SlotSampler& f, double left, double right, BisectionMemory& memory);

enum class Extremum { Minimum, Maximum };

// Five samples across the interval, which then shrinks to the two lowest (highest) of them, until
// it is narrower than 10^-12 or the two are equal; more than 100 passes is a failure.
SearchResult FindExtremum(const SlotSampler& f, Extremum kind, double left, double right);

// The bisection of FindZero on F1 - F2; an attempt passes only where both samples have a value.
SearchResult FindIntersection(const SlotSampler& f1, const SlotSampler& f2, double left, double right,
                              BisectionMemory& memory);

// Quicksort of records[first..last] by ascending y with the first record as pivot; records equal
// to the pivot end up on its left, so five equal records end in the index order 2, 1, 3, 4, 0.
// Which of equal samples a search keeps depends on this exact order.
void SortSamplesByY(std::span<SlotPoint> records, int first, int last);

// "0." followed by n - 1 zeros: how a bisection result with n digits is written.
std::string BisectionPattern(int digits);

}  // namespace qv
