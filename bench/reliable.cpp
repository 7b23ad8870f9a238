// Relations and reliable curves on a 1920 x 1000 graph, drawn by PlotSlot without the window.
// BM_Relation draws one relation of ordinary difficulty over x -10..10 (y in proportion):
// a circle, an ellipse, sin(x)=cos(y) and y<sin(x). BM_FourSlots draws the four slots of
// bench_plot (2x^2+3x-1, sin(x), 1/x and the polar 1+cos(a) with step 0.01) sampled
// (argument 0) and from enclosures (argument 1), so the two figures compare in one run.
// BM_ReliableSlot draws each of the four alone from enclosures, to show where the time goes.
//
// Qt's start-up leaves the upper halves of the vector registers in use, which makes every call
// into the maths library several times slower until they are cleared (expr/
// vector_state.h). The interval machine clears them itself; each benchmark clears them before
// it starts too, so the sampled figure is not slowed by whatever ran before it.

#include <benchmark/benchmark.h>

#include <array>

#include "expr/evaluator.h"
#include "expr/vector_state.h"
#include "view/event_pump.h"
#include "view/plotter.h"
#include "view/surface_stack.h"

#include "four_slots.h"

namespace {

using qv::bench::kGraphHeight;
using qv::bench::kGraphWidth;
using qv::bench::kPlotSlots;

constexpr std::array<const char*, 4> kRelations{"x^2+y^2=4", "x^2/9+y^2/4=1", "sin(x)=cos(y)", "y<sin(x)"};

void BM_Relation(benchmark::State& state) {
    qv::SurfaceStack surfaces(kGraphWidth, kGraphHeight, 1.0);
    qv::Evaluator evaluator;
    qv::EventPump pump;
    const double half = 10.0 * kGraphHeight / kGraphWidth;
    const qv::ViewWindow window{-10, 10, -half, half};
    const bool active = true;
    qv::SlotSettings settings = qv::DefaultSlotSettings(0);
    settings.mode = qv::PlotMode::Relation;
    const char* text = kRelations[static_cast<std::size_t>(state.range(0))];
    long long undecided = 0;
    qv::ClearUpperVectorHalves();
    for (auto _ : state) {
        surfaces.picPlot.Cls();
        undecided = qv::PlotSlot({text, "", settings}, {surfaces.picPlot, window, evaluator, pump, active}).undecided;
    }
    state.SetLabel(text);
    state.counters["undecided"] = static_cast<double>(undecided);
}
BENCHMARK(BM_Relation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The graph of the slot benchmarks: the plot surface at the benchmarks' size showing -5 .. 5
// across, with the registers cleared (see above) once it is set up.
struct SlotGraph {
    SlotGraph() { qv::ClearUpperVectorHalves(); }
    qv::PlotTarget Target(bool reliable) { return {surfaces.picPlot, window, evaluator, pump, active, reliable}; }

    qv::SurfaceStack surfaces{kGraphWidth, kGraphHeight, 1.0};
    qv::Evaluator evaluator;
    qv::EventPump pump;
    const qv::ViewWindow window{-5, 5, -2.6041666666666667, 2.6041666666666667};
    const bool active = true;
};

void BM_FourSlots(benchmark::State& state) {
    SlotGraph graph;
    const bool reliable = state.range(0) != 0;
    std::array<qv::SlotSettings, 4> settings;
    for (std::size_t slot = 0; slot < 4; ++slot) {
        settings[slot] = qv::bench::SettingsOf(kPlotSlots, static_cast<int>(slot));
    }
    for (auto _ : state) {
        graph.surfaces.picPlot.Cls();
        for (std::size_t slot = 0; slot < 4; ++slot) {
            qv::PlotSlot({kPlotSlots[slot].text, "", settings[slot]}, graph.Target(reliable));
        }
    }
    state.SetLabel(reliable ? "reliable" : "sampled");
}
BENCHMARK(BM_FourSlots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One of the four slots alone, drawn reliably: where the time of BM_FourSlots/1 goes.
void BM_ReliableSlot(benchmark::State& state) {
    SlotGraph graph;
    const auto slot = static_cast<std::size_t>(state.range(0));
    const qv::SlotSettings settings = qv::bench::SettingsOf(kPlotSlots, static_cast<int>(slot));
    for (auto _ : state) {
        graph.surfaces.picPlot.Cls();
        qv::PlotSlot({kPlotSlots[slot].text, "", settings}, graph.Target(true));
    }
    state.SetLabel(kPlotSlots[slot].text);
}
BENCHMARK(BM_ReliableSlot)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace
