// Graph surfaces at 1600 x 1000: repainting the axes with the default grid and composing the
// display, the two costs paid on every frame of a zoom or pan drag.

#include <benchmark/benchmark.h>

#include "expr/evaluator.h"
#include "view/axes.h"
#include "view/compositor.h"
#include "view/surface_stack.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1000;
// X -5 ... 5 with square units on 1600 x 1000.
const qv::ViewWindow kWindow{-5, 5, -3.125, 3.125};

void BM_DrawAxesDefaultGrid(benchmark::State& state) {
    qv::SurfaceStack surfaces(kWidth, kHeight);
    qv::Evaluator evaluator;
    const qv::GridSettings grid;
    qv::GridMenu menu;
    menu.polar = state.range(0) != 0;
    for (auto _ : state) {
        qv::DrawAxes(surfaces, kWindow, grid, menu, evaluator);
        benchmark::DoNotOptimize(surfaces.picAxes.Image().constBits());
    }
    state.SetLabel(menu.polar ? "rectangular and polar grid" : "rectangular grid");
}
BENCHMARK(BM_DrawAxesDefaultGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawAxesPiLabels(benchmark::State& state) {
    qv::SurfaceStack surfaces(kWidth, kHeight);
    qv::Evaluator evaluator;
    qv::GridSettings grid;
    grid.xMajor = 3.14159265358979 / 2;
    grid.StrXMajor = "pi/2";
    for (auto _ : state) {
        qv::DrawAxes(surfaces, kWindow, grid, qv::GridMenu{}, evaluator);
        benchmark::DoNotOptimize(surfaces.picAxes.Image().constBits());
    }
}
BENCHMARK(BM_DrawAxesPiLabels)->Unit(benchmark::kMicrosecond);

void BM_ComposeDisplay(benchmark::State& state) {
    qv::SurfaceStack surfaces(kWidth, kHeight);
    qv::Evaluator evaluator;
    qv::DrawAxes(surfaces, kWindow, qv::GridSettings{}, qv::GridMenu{}, evaluator);
    surfaces.picPlot.foreColor = 0x0000FF;
    for (int x = 0; x < kWidth; ++x) surfaces.picPlot.LineTo(x, kHeight / 2 + (x % 200) - 100);
    for (auto _ : state) {
        qv::ComposeDisplay(surfaces);
        benchmark::DoNotOptimize(surfaces.picDisplay.Image().constBits());
    }
    state.SetBytesProcessed(state.iterations() * 3LL * kWidth * kHeight * 4);
}
BENCHMARK(BM_ComposeDisplay)->Unit(benchmark::kMicrosecond);

// A preview step of a tool: wipe picPlot from the snapshot.
void BM_RestorePlot(benchmark::State& state) {
    qv::SurfaceStack surfaces(kWidth, kHeight);
    qv::SavePlot(surfaces);
    for (auto _ : state) {
        qv::RestorePlot(surfaces, 0, 0);
        benchmark::DoNotOptimize(surfaces.picPlot.Image().constBits());
    }
}
BENCHMARK(BM_RestorePlot)->Unit(benchmark::kMicrosecond);

// One pixel column of a curve: a short line on picPlot in mask mode.
void BM_PlotSegment(benchmark::State& state) {
    qv::SurfaceStack surfaces(kWidth, kHeight);
    qv::Canvas& plot = surfaces.picPlot;
    plot.drawWidth = static_cast<int>(state.range(0));
    int x = 0;
    for (auto _ : state) {
        plot.Line(x, 300, x + 1, 320);
        x = (x + 1) % kWidth;
    }
}
BENCHMARK(BM_PlotSegment)->Arg(1)->Arg(3);

}  // namespace
