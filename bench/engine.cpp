// Evaluating a translated expression at a varying x: our engine (compiled once, prelude
// installed), muParser with the same expressions in its own syntax, native C++, and the whole
// evaluation service (rounding and the leading-sign rule included).

#include <cmath>
#include <string>

#include "expr/evaluator.h"
#include "expr/script/engine.h"
#include "engine_expressions.h"

namespace {

using qv::bench::Points;
using qv::bench::Selected;

void BM_Ours(benchmark::State& state) {
    qv::Evaluator evaluator;  // an engine with the prelude installed
    qv::script::Engine& engine = evaluator.engine();
    const std::string text = Selected(state).ours;
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const qv::EvalResult r = engine.EvaluateWithX(text, points[i++ & 1023]);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(text);
}

void BM_MuParser(benchmark::State& state) { qv::bench::MuParserOnePoint(state); }

void BM_Native(benchmark::State& state) { qv::bench::NativeOnePoint(state); }

void BM_EvaluateAt(benchmark::State& state) {
    qv::Evaluator evaluator;
    const std::string text = Selected(state).ours;
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const qv::EvalResult r = evaluator.EvaluateAt(points[i++ & 1023] + 1e-9, text);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(text);
}

}  // namespace

BENCHMARK(BM_Ours)->DenseRange(0, 8);
BENCHMARK(BM_MuParser)->DenseRange(0, 8);
BENCHMARK(BM_Native)->DenseRange(0, 8);
BENCHMARK(BM_EvaluateAt)->DenseRange(0, 8);

BENCHMARK_MAIN();
