// The rectangular searches as the tools run them: the slot compiled once, every sample a point
// of the compiled curve. The worst Zero run makes eight attempts that each stop only at their
// 100th step (1608 samples); the five-point searches run to convergence and to the 100-pass limit.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "expr/evaluator.h"
#include "expr/sampling.h"
#include "expr/search.h"

namespace {

// A rectangular slot holding `text` that counts its samples.
qv::SlotSampler CountingSlot(qv::Evaluator& evaluator, std::string text, long& samples) {
    auto curve = std::make_shared<qv::CompiledCurve>(evaluator, qv::PlotMode::Rectangular, text);
    return [curve, &samples](double q) {
        ++samples;
        return qv::SampleSlot(*curve, q);
    };
}

void ReportSamples(benchmark::State& state, long samples) {
    state.counters["samples/run"] = static_cast<double>(samples) / static_cast<double>(state.iterations());
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

// Two neighbouring doubles 2.4E-4 apart whose midpoint rounds onto the left one: no attempt can
// narrow the interval.
struct Bounds {
    double left, right;
};
Bounds UnnarrowableBounds() {
    const double left = std::ldexp(1.0, 40);
    return {left, std::nextafter(left, 2 * left)};
}

// One Zero search of `text` between the bounds per iteration.
void RunZero(benchmark::State& state, std::string text, Bounds bounds) {
    qv::Evaluator evaluator;
    long samples = 0;
    const qv::SlotSampler slot = CountingSlot(evaluator, std::move(text), samples);
    for (auto _ : state) {
        qv::BisectionMemory memory;
        benchmark::DoNotOptimize(qv::FindZero(slot, bounds.left, bounds.right, memory));
    }
    ReportSamples(state, samples);
}

// One five-point Minimum search of `text` between the bounds per iteration.
void RunMinimum(benchmark::State& state, std::string text, Bounds bounds) {
    qv::Evaluator evaluator;
    long samples = 0;
    const qv::SlotSampler slot = CountingSlot(evaluator, std::move(text), samples);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::FindExtremum(slot, qv::Extremum::Minimum, bounds.left, bounds.right));
    }
    ReportSamples(state, samples);
}

// x^2+1 has no zero, and the bounds cannot narrow.
void ZeroWorstCase(benchmark::State& state) { RunZero(state, "x^2+1", UnnarrowableBounds()); }
BENCHMARK(ZeroWorstCase)->Unit(benchmark::kMicrosecond);

// A common run: x^2-2 between 0 and 3 fails four attempts and passes the fifth.
void ZeroSquareRootOfTwo(benchmark::State& state) { RunZero(state, "x^2-2", {0, 3}); }
BENCHMARK(ZeroSquareRootOfTwo)->Unit(benchmark::kMicrosecond);

// A full five-point search down to an interval of 10^-12.
void MinimumConverges(benchmark::State& state) { RunMinimum(state, "(x-1)^2", {-5, 5}); }
BENCHMARK(MinimumConverges)->Unit(benchmark::kMicrosecond);

// The longest five-point search: the two ends stay the best samples for all 100 passes.
void MinimumGivesUp(benchmark::State& state) { RunMinimum(state, "-x^2+0.1x", {-1, 1}); }
BENCHMARK(MinimumGivesUp)->Unit(benchmark::kMicrosecond);

// The worst intersection run: eight attempts of 100 steps on two slots.
void IntersectionWorstCase(benchmark::State& state) {
    qv::Evaluator evaluator;
    long samples = 0;
    const qv::SlotSampler f1 = CountingSlot(evaluator, "x^2", samples);
    const qv::SlotSampler f2 = CountingSlot(evaluator, "-1", samples);
    const Bounds bounds = UnnarrowableBounds();
    for (auto _ : state) {
        qv::BisectionMemory memory;
        benchmark::DoNotOptimize(qv::FindIntersection(f1, f2, bounds.left, bounds.right, memory));
    }
    ReportSamples(state, samples);
}
BENCHMARK(IntersectionWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
