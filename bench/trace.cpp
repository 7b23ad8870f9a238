// Calculus > Trace on a 1920 x 1080 graph: one update (the pointer's parameter, the point, the
// dot wiped and drawn again, the read-out) and the start of a trace (four slots compiled, their
// points of interest found, the traced slot's marks drawn).

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "expr/evaluator.h"
#include "tools/trace_tool.h"
#include "view/surface_stack.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Rows = std::array<qv::FunctionSlot, qv::kSlotCount>;

qv::FunctionSlot Row(std::string f, qv::PlotMode mode = qv::PlotMode::Rectangular, std::string y = "") {
    qv::FunctionSlot row;
    row.fText = std::move(f);
    row.yText = std::move(y);
    row.enabled = true;
    row.settings.mode = mode;
    if (mode == qv::PlotMode::Polar) row.settings.max = 6.28318530717958;
    if (mode == qv::PlotMode::Parametric) row.settings = {mode, true, 2, 0, -3, 3, 0.1, 0};
    return row;
}

// Four rectangular curves that cross the axis and each other often on -10 .. 10.
Rows RectangularRows() { return {Row("sin(x)"), Row("x^2/10-3"), Row("cos(2x)"), Row("x/3")}; }

// Two rectangular curves, a rose and a Lissajous figure.
Rows MixedRows() {
    return {Row("sin(x)"), Row("x^2/10-3"), Row("3cos(2a)", qv::PlotMode::Polar),
            Row("4sin(2t)", qv::PlotMode::Parametric, "3cos(3t)")};
}

const qv::ViewWindow kWindow{-10, 10, -6, 6};

// One update per iteration, the pointer sweeping the graph a column at a time.
void TraceUpdate(benchmark::State& state, const Rows& rows, int slot) {
    qv::Evaluator evaluator;
    qv::SurfaceStack surfaces(kWidth, kHeight);
    qv::TraceRun run(evaluator, rows, kWindow, surfaces, slot);
    run.DrawInterestMarks();
    int column = 0;
    for (auto _ : state) {
        run.PointerAt(column, kHeight / 3.0);
        run.DrawDot();
        benchmark::DoNotOptimize(run.Readout());
        column = (column + 7) % kWidth;
    }
}

// The start of a trace: everything before the first dot.
void TraceStart(benchmark::State& state, const Rows& rows) {
    qv::Evaluator evaluator;
    qv::SurfaceStack surfaces(kWidth, kHeight);
    std::size_t found = 0;
    for (auto _ : state) {
        qv::TraceRun run(evaluator, rows, kWindow, surfaces, 0);
        run.DrawInterestMarks();
        found = 0;
        for (int i = 0; i < qv::kSlotCount; ++i) found += run.Interests(i).size();
    }
    state.counters["points"] = static_cast<double>(found);
}

void BM_TraceUpdateRectangular(benchmark::State& state) { TraceUpdate(state, RectangularRows(), 0); }
void BM_TraceUpdatePolar(benchmark::State& state) { TraceUpdate(state, MixedRows(), 2); }
void BM_TraceUpdateParametric(benchmark::State& state) { TraceUpdate(state, MixedRows(), 3); }
void BM_TraceStartFourRectangular(benchmark::State& state) { TraceStart(state, RectangularRows()); }
void BM_TraceStartFourMixed(benchmark::State& state) { TraceStart(state, MixedRows()); }

BENCHMARK(BM_TraceUpdateRectangular)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceUpdatePolar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceUpdateParametric)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceStartFourRectangular)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceStartFourMixed)->Unit(benchmark::kMillisecond);

}  // namespace
