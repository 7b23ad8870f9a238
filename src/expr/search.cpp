#include "expr/search.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "expr/number_text.h"

namespace qv {

namespace {

constexpr int kFirstAttemptDigits = 12;
constexpr int kLastAttemptDigits = 5;
constexpr int kStepsPerAttempt = 100;
constexpr int kExtremumPasses = 100;
constexpr double kExtremumTolerance = 1e-12;

// What the bisection looks at in a point: the value whose sign it follows, the function value
// reported with a result, and whether the final test may accept the point.
struct Probe {
    double value = 0.0;
    double y = 0.0;
    bool valid = true;
};

using ProbeAt = std::function<Probe(double q)>;

// |value| * 10^n truncated to a whole number is 0.
bool PassesValueTest(double value, int digits) { return std::trunc(std::fabs(value) * std::pow(10.0, digits)) == 0; }

// One attempt: bisect from the bounds, then test the last midpoint. A product of exactly 0 is not
// above 0 and so moves the right end: a midpoint landing on the zero is walked past.
std::optional<Probe> BisectionAttempt(const ProbeAt& probe, double left, double right, int digits,
                                      BisectionMemory& memory) {
    const double tolerance = std::pow(10.0, -digits);
    double a = left;
    double r = right;
    for (int steps = 0; std::fabs(r - a) > tolerance && steps < kStepsPerAttempt; ++steps) {
        const double m = (r + a) / 2;
        memory.midpoint = m;
        if (probe(m).value * probe(a).value > 0) {
            a = m;
        } else {
            r = m;
        }
    }
    const Probe test = probe(memory.midpoint);
    if (test.valid && PassesValueTest(test.value, digits)) return test;
    return std::nullopt;
}

// The attempts from the tightest tolerance down; on success `found`, `x`, `y` and `digits` are set.
SearchResult RelaxingBisection(const ProbeAt& probe, double left, double right, BisectionMemory& memory) {
    SearchResult result;
    for (int n = kFirstAttemptDigits; n >= kLastAttemptDigits; --n) {
        if (const auto passed = BisectionAttempt(probe, left, right, n, memory)) {
            result.found = true;
            result.y = passed->y;
            result.digits = n;
            break;
        }
    }
    result.x = memory.midpoint;
    return result;
}

std::string ExtremumText(Extremum kind, double x, double y) {
    const std::string prefix = kind == Extremum::Minimum ? "Minimum at: X = " : "Maximum at: X = ";
    return prefix + FormatPattern(x, kExtremumPattern) + "   Y = " + FormatPattern(y, kExtremumPattern);
}

}  // namespace

std::string BisectionPattern(int digits) { return "0." + std::string(static_cast<std::size_t>(digits - 1), '0'); }

SearchResult FindZero(const SlotSampler& f, double left, double right, BisectionMemory& memory) {
    const ProbeAt probe = [&f](double q) {
        const double y = f(q).y;
        return Probe{y, y, true};
    };
    SearchResult result = RelaxingBisection(probe, left, right, memory);
    result.text = result.found ? "Zero at: X = " + FormatPattern(result.x, BisectionPattern(result.digits))
                               : std::string(kNoSignChange);
    return result;
}

SearchResult FindIntersection(const SlotSampler& f1, const SlotSampler& f2, double left, double right,
                              BisectionMemory& memory) {
    const ProbeAt probe = [&f1, &f2](double q) {
        const SlotPoint p1 = f1(q);
        const SlotPoint p2 = f2(q);
        return Probe{p1.y - p2.y, p1.y, p1.errorClass == ErrorClass::None && p2.errorClass == ErrorClass::None};
    };
    SearchResult result = RelaxingBisection(probe, left, right, memory);
    if (!result.found) {
        result.text = std::string(kNoIntersection);
        return result;
    }
    const std::string pattern = BisectionPattern(result.digits);
    result.text = "Intersection at: X = " + FormatPattern(result.x, pattern) + ", Y = " + FormatPattern(result.y, pattern);
    return result;
}

SearchResult FindExtremum(const SlotSampler& f, Extremum kind, double left, double right) {
    // The two best samples after sorting: the lowest pair for a minimum, the highest for a maximum.
    const std::size_t best = kind == Extremum::Minimum ? 0 : 3;
    double a = left;
    double b = right;
    int passes = 0;
    std::array<SlotPoint, 5> records;
    while (std::fabs(a - b) > kExtremumTolerance) {
        for (int i = 0; i < 5; ++i) records[static_cast<std::size_t>(i)] = f(a + (b - a) * i / 4);
        SortSamplesByY(records, 0, 4);
        const SlotPoint& first = records[best];
        const SlotPoint& second = records[best + 1];
        a = first.x;
        b = second.x;
        if (++passes > kExtremumPasses) {
            SearchResult failed;
            failed.text = std::string(kind == Extremum::Minimum ? kNoMinimum : kNoMaximum);
            return failed;
        }
        if (first.y == second.y) break;
    }
    SearchResult result;
    result.found = true;
    result.x = (a + b) / 2;
    result.y = f(result.x).y;
    result.text = ExtremumText(kind, result.x, result.y);
    return result;
}

void SortSamplesByY(std::span<SlotPoint> records, int first, int last) {
    if (first >= last) return;
    auto y = [&records](int i) { return records[static_cast<std::size_t>(i)].y; };
    auto swap = [&records](int i, int j) {
        std::swap(records[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(j)]);
    };
    if (last == first + 1) {
        if (y(first) > y(last)) swap(first, last);
        return;
    }
    const double p = y(first);
    int i = first + 1;
    int j = last;
    while (i < j && y(i) <= p) ++i;
    while (y(j) > p) --j;
    // Each scan stops at the latest on the record just swapped (or on the pivot), so neither
    // leaves first..last.
    while (j > i) {
        swap(i, j);
        ++i;
        while (y(i) <= p) ++i;
        --j;
        while (y(j) > p) --j;
    }
    swap(j, first);
    SortSamplesByY(records, first, j - 1);
    SortSamplesByY(records, j + 1, last);
}

}  // namespace qv
