#pragma once

// The sums behind the integral, the unsigned area, the polar area and the arc length, free of
// any window: the slot is sampled through a callback, and a caller that draws while it sums (or
// yields, or lets the user stop it) watches every step.

#include <functional>
#include <optional>
#include <string>

#include "expr/compiled_curve.h"
#include "expr/slot_settings.h"

namespace qv {

// Where the slot's curve lies at a parameter (SampleSlot of one slot).
using Sampler = std::function<SlotPoint(double q)>;

// Every sum splits its interval into this many equal steps.
inline constexpr int kSumSteps = 1000;

struct SumWatch {
    // Asked before every step; false stops the sum and it gives no value.
    std::function<bool()> beforeStep;
    // Told after every step: the point sampled there and the term it added (the trapezoid
    // sums' signed h * y; the others pass 0).
    std::function<void(const SlotPoint& p, double term)> afterStep;
};

enum class TrapezoidKind {
    Signed,    // the definite integral
    Unsigned,  // every term counted by its size: the area between the curve and the x axis
};

// The trapezoid rule over 1000 sub-intervals from a to b (b < a gives the negative step). The
// watched steps are the 999 interior samples. A sample without a value counts as y = 0.
std::optional<double> TrapezoidSum(TrapezoidKind kind, double a, double b, const Sampler& sample,
                                   const SumWatch& watch = {});

// The swept area of a polar curve: 1000 sectors r^2/2 * d with r taken at each sector's right
// end (the sample's x^2 + y^2, so a negative radius counts like a positive one).
std::optional<double> PolarAreaSum(double a, double b, const Sampler& sample, const SumWatch& watch = {});

// The length of 1000 chords between the samples at a, a + (b - a)/1000, ..., b. A sample
// without a value stands at (0, 0), as SampleSlot gives it.
std::optional<double> ArcLengthSum(double a, double b, const Sampler& sample, const SumWatch& watch = {});

// The same sums on a compiled curve: every point is computed first, in one block, then the
// steps are watched as above.
std::optional<double> TrapezoidSum(TrapezoidKind kind, double a, double b, CompiledCurve& curve,
                                   const SumWatch& watch = {});
std::optional<double> PolarAreaSum(double a, double b, CompiledCurve& curve, const SumWatch& watch = {});
std::optional<double> ArcLengthSum(double a, double b, CompiledCurve& curve, const SumWatch& watch = {});

// The PromptLine texts of the results.
std::string IntegralResultText(double a, double b, double sum);
std::string UnsignedAreaResultText(double a, double b, double sum);
std::string PolarAreaResultText(double a, double b, double area);
std::string LengthResultText(double length);

}  // namespace qv
