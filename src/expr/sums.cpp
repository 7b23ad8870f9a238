#include "expr/sums.h"

#include <cmath>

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

}  // namespace

std::optional<double> TrapezoidSum(TrapezoidKind kind, double a, double b, const Sampler& sample,
                                   const SumWatch& watch) {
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

std::optional<double> PolarAreaSum(double a, double b, const Sampler& sample, const SumWatch& watch) {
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

std::optional<double> ArcLengthSum(double a, double b, const Sampler& sample, const SumWatch& watch) {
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

std::string IntegralResultText(double a, double b, double sum) {
    return FromToText("Integral from a = ", a, b, sum);
}

std::string UnsignedAreaResultText(double a, double b, double sum) {
    return FromToText("Unsigned Area from a = ", a, b, sum);
}

std::string PolarAreaResultText(double a, double b, double area) { return FromToText("Area from a = ", a, b, area); }

std::string LengthResultText(double length) { return "Length = " + FormatPattern(length, kResultPattern); }

}  // namespace qv
