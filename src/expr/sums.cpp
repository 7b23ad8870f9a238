#include "expr/sums.h"

#include <cmath>
#include <vector>

#include "expr/number_text.h"

namespace qv {

namespace {

constexpr std::string_view kBoundPattern = "0.0#######";
constexpr std::string_view kResultPattern = "0.0#####";

bool MayStep(const SumWatch& watch) { return !watch.beforeStep || watch.beforeStep(); }

void Report(const SumWatch& watch, const SlotPoint& p, double term) {
    if (watch.afterStep) watch.afterStep(p, term);
}

// The end points count half, with the interior terms' sign rule.
double EndTerm(TrapezoidKind kind, double h, double y) {
    const double term = h * y;
    return (kind == TrapezoidKind::Unsigned ? std::fabs(term) : term) / 2;
}

std::string FromToText(std::string_view lead, double a, double b, double value) {
    return std::string(lead) + FormatPattern(a, kBoundPattern) + " to b = " + FormatPattern(b, kBoundPattern) +
           " is " + FormatPattern(value, kResultPattern);
}

// Each sum is written once over `sample`, any callable from q to a point: a Sampler, or the
// replay of points a compiled curve computed in one block.
template <class Sample>
std::optional<double> Trapezoid(TrapezoidKind kind, double a, double b, Sample&& sample, const SumWatch& watch) {
    const double h = (b - a) / kSumSteps;
    double sum = EndTerm(kind, h, sample(a).y);
    for (int i = 1; i < kSumSteps; ++i) {
        if (!MayStep(watch)) return std::nullopt;
        const SlotPoint p = sample(i * h + a);
        const double term = h * p.y;
        sum += kind == TrapezoidKind::Unsigned ? std::fabs(term) : term;
        Report(watch, p, term);
    }
    return sum + EndTerm(kind, h, sample(b).y);
}

template <class Sample>
std::optional<double> PolarArea(double a, double b, Sample&& sample, const SumWatch& watch) {
    const double d = (b - a) / kSumSteps;
    double area = 0;
    for (int i = 1; i <= kSumSteps; ++i) {
        if (!MayStep(watch)) return std::nullopt;
        const SlotPoint p = sample(a + i * d);
        area += 0.5 * d * (p.y * p.y + p.x * p.x);
        Report(watch, p, 0);
    }
    return area;
}

template <class Sample>
std::optional<double> ArcLength(double a, double b, Sample&& sample, const SumWatch& watch) {
    SlotPoint previous = sample(a);
    double length = 0;
    for (int i = 1; i <= kSumSteps; ++i) {
        if (!MayStep(watch)) return std::nullopt;
        const SlotPoint p = sample(a + (b - a) * i / kSumSteps);
        const double dx = previous.x - p.x;
        const double dy = previous.y - p.y;
        length += std::sqrt(dx * dx + dy * dy);
        Report(watch, p, 0);
        previous = p;
    }
    return length;
}

// A sum run twice: first only to note the parameters it asks for, then on the curve's points
// at all of them, computed in one block and handed out in the same order.
// The parameters of a sum do not depend on its points, so the first run's are the second's.
template <class Sum>
std::optional<double> OnCurve(CompiledCurve& curve, const SumWatch& watch, Sum&& sum) {
    std::vector<double> qs;
    qs.reserve(kSumSteps + 1);
    const auto note = [&qs](double q) {
        qs.push_back(q);
        return SlotPoint{};
    };
    sum(note, SumWatch{});
    std::vector<SlotPoint> points(qs.size());
    curve.At(qs, points);
    std::size_t next = 0;
    return sum([&points, &next](double) { return points[next++]; }, watch);
}

}  // namespace

std::optional<double> TrapezoidSum(TrapezoidKind kind, double a, double b, const Sampler& sample,
                                   const SumWatch& watch) {
    return Trapezoid(kind, a, b, sample, watch);
}

std::optional<double> PolarAreaSum(double a, double b, const Sampler& sample, const SumWatch& watch) {
    return PolarArea(a, b, sample, watch);
}

std::optional<double> ArcLengthSum(double a, double b, const Sampler& sample, const SumWatch& watch) {
    return ArcLength(a, b, sample, watch);
}

std::optional<double> TrapezoidSum(TrapezoidKind kind, double a, double b, CompiledCurve& curve,
                                   const SumWatch& watch) {
    return OnCurve(curve, watch, [&](auto&& sample, const SumWatch& w) { return Trapezoid(kind, a, b, sample, w); });
}

std::optional<double> PolarAreaSum(double a, double b, CompiledCurve& curve, const SumWatch& watch) {
    return OnCurve(curve, watch, [&](auto&& sample, const SumWatch& w) { return PolarArea(a, b, sample, w); });
}

std::optional<double> ArcLengthSum(double a, double b, CompiledCurve& curve, const SumWatch& watch) {
    return OnCurve(curve, watch, [&](auto&& sample, const SumWatch& w) { return ArcLength(a, b, sample, w); });
}

std::string IntegralResultText(double a, double b, double sum) {
    return FromToText("Integral from a = ", a, b, sum);
}

std::string UnsignedAreaResultText(double a, double b, double sum) {
    return FromToText("Unsigned Area from a = ", a, b, sum);
}

std::string PolarAreaResultText(double a, double b, double area) { return FromToText("Area from a = ", a, b, area); }

std::string LengthResultText(double length) { return "Length = " + FormatPattern(length, kResultPattern); }

}  // namespace qv
