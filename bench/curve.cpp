// One point and a block of points of a compiled curve, beside native C++ and muParser on the
// same formulas (bench/engine_expressions.h), in one run:
// - CurveOnePoint: CompiledCurve::F(q), the plotter's meaning (q rounded to 15 digits);
// - CompiledOnePoint: the compiled form at an already rounded x (Engine::EvaluateCompiled);
// - CurveBulk: CompiledCurve::F over 1024 parameters, rounding included;
// - CompiledBulk: Engine::EvaluateCompiledBulk over 1024 rounded values;
// - RoundingBulk: rounding 1024 parameters alone, the part of CurveBulk the meaning costs;
// - CompileWithX / MachineCode: compiling a new text, and writing a form's machine code alone;
// - MuParser / MuParserBulk: its Eval() per point, and its bulk Eval(results, 1024) on one thread;
// - Native / NativeBulk: the formula in C++, per call and in a loop.
// Bulk figures are per point (items_per_second). The instruction counts come from
// bench_curve_loop under callgrind (see docs/performance.md).

#include <cmath>
#include <string>
#include <vector>

#include "engine_expressions.h"
#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "expr/script/expression_cache.h"
#include "expr/script/point_code.h"

namespace {

using qv::bench::Points;
using qv::bench::Selected;

constexpr std::size_t kBlock = 1024;

// Parameters as a plot's columns give them: not yet rounded to 15 digits.
const std::vector<double>& Parameters() {
    static const std::vector<double> q = [] {
        std::vector<double> p(kBlock);
        for (std::size_t i = 0; i < kBlock; ++i) p[i] = 0.05 + 9.9 * static_cast<double>(i) / 1023.0;
        return p;
    }();
    return q;
}

void PerPoint(benchmark::State& state, std::size_t points, const char* label) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points));
    state.SetLabel(label);
}

void BM_CurveOnePoint(benchmark::State& state) {
    qv::Evaluator evaluator;
    auto curve = qv::CompiledCurve::OfExpression(evaluator, Selected(state).ours);
    const auto& q = Parameters();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(curve.F(q[i++ & 1023]));
    PerPoint(state, 1, Selected(state).ours);
}

void BM_CompiledOnePoint(benchmark::State& state) {
    qv::Evaluator evaluator;
    qv::script::Engine& engine = evaluator.engine();
    const auto form = engine.CompileWithX(Selected(state).ours);
    const auto& x = Points();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine.EvaluateCompiled(*form, x[i++ & 1023]));
    PerPoint(state, 1, Selected(state).ours);
}

void BM_CurveBulk(benchmark::State& state) {
    qv::Evaluator evaluator;
    auto curve = qv::CompiledCurve::OfExpression(evaluator, Selected(state).ours);
    std::vector<qv::EvalResult> out(kBlock);
    for (auto _ : state) {
        curve.F(Parameters(), out);
        benchmark::DoNotOptimize(out.data());
    }
    PerPoint(state, kBlock, Selected(state).ours);
}

void BM_CompiledBulk(benchmark::State& state) {
    qv::Evaluator evaluator;
    qv::script::Engine& engine = evaluator.engine();
    const auto form = engine.CompileWithX(Selected(state).ours);
    std::vector<qv::EvalResult> out(kBlock);
    for (auto _ : state) {
        engine.EvaluateCompiledBulk(*form, Points().data(), out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    PerPoint(state, kBlock, Selected(state).ours);
}

void BM_RoundingBulk(benchmark::State& state) {
    std::vector<double> out(kBlock);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlock; ++i) out[i] = qv::RoundTo15Digits(Parameters()[i]);
        benchmark::DoNotOptimize(out.data());
    }
    PerPoint(state, kBlock, "RoundTo15Digits");
}

// Compiling a text for x that the cache does not hold (a number appended makes each one new),
// and writing the machine code of a compiled form alone.
void BM_CompileWithX(benchmark::State& state) {
    qv::Evaluator evaluator;
    const std::string text = std::string(Selected(state).ours) + "+";
    long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(evaluator.engine().CompileWithX(text + std::to_string(++n)));
    PerPoint(state, 1, Selected(state).ours);
}

void BM_MachineCode(benchmark::State& state) {
    qv::Evaluator evaluator;
    const auto form = evaluator.engine().CompileWithX(Selected(state).ours);
    for (auto _ : state) {
        benchmark::DoNotOptimize(form->bulkPlan.points ? qv::script::PointCode::Make(form->bulkPlan, form->otherwise)
                                                       : qv::script::PointCode::Make(form->program, form->otherwise));
    }
    PerPoint(state, 1, Selected(state).ours);
}

void BM_MuParser(benchmark::State& state) { qv::bench::MuParserOnePoint(state); }

void BM_MuParserBulk(benchmark::State& state) { qv::bench::MuParserBulk(state); }

void BM_Native(benchmark::State& state) { qv::bench::NativeOnePoint(state); }

void BM_NativeBulk(benchmark::State& state) {
    const auto f = Selected(state).native;
    std::vector<double> out(kBlock);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlock; ++i) out[i] = f(Points()[i]);
        benchmark::DoNotOptimize(out.data());
    }
    PerPoint(state, kBlock, Selected(state).ours);
}

}  // namespace

BENCHMARK(BM_CurveOnePoint)->DenseRange(0, 8);
BENCHMARK(BM_CompiledOnePoint)->DenseRange(0, 8);
BENCHMARK(BM_CurveBulk)->DenseRange(0, 8);
BENCHMARK(BM_CompiledBulk)->DenseRange(0, 8);
BENCHMARK(BM_RoundingBulk);
BENCHMARK(BM_CompileWithX)->DenseRange(0, 8);
BENCHMARK(BM_MachineCode)->DenseRange(0, 8);
BENCHMARK(BM_MuParser)->DenseRange(0, 8);
BENCHMARK(BM_MuParserBulk)->DenseRange(0, 8);
BENCHMARK(BM_Native)->DenseRange(0, 8);
BENCHMARK(BM_NativeBulk)->DenseRange(0, 8);

BENCHMARK_MAIN();
