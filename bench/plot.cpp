// One plot run of four slots on a 1920 x 1000 graph, end to end: the Plot button of the real main
// window (offscreen), which clears the plot, redraws the axes, draws 2x^2+3x-1, sin(x), 1/x and
// the polar 1+cos(a) (step 0.01) with a yield through the event loop after every point, unlocks
// the window and composes the display; run with QT_SCALE_FACTOR=2 it measures the same graph
// drawn at a device pixel ratio of 2 (3840 x 2000 pixels). The second benchmark is the same four
// slots drawn by PlotSlot alone, without the window, to show what the window and the yields add,
// at ratios 1 and 2.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <string>

#include "app/function_row_widgets.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "expr/evaluator.h"
#include "view/axes.h"
#include "view/compositor.h"
#include "view/event_pump.h"
#include "view/plotter.h"
#include "view/surface_stack.h"

#include "four_slots.h"

namespace {

using qv::bench::kGraphHeight;
using qv::bench::kGraphWidth;
using qv::bench::kPlotSlots;

void BM_PlotRunFourSlots(benchmark::State& state) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qv::MainWindow window;
    if (!qv::bench::ShowWithSlots(window, kPlotSlots, state)) return;
    const long long yieldsBefore = window.pump().yieldCount();
    const long long compositionsBefore = window.compositor().CompositionCount();
    for (auto _ : state) {
        window.plotButton()->click();
    }
    const auto perRun = [&state](long long count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["yields/run"] = perRun(window.pump().yieldCount() - yieldsBefore);
    state.counters["compositions/run"] = perRun(window.compositor().CompositionCount() - compositionsBefore);
}
BENCHMARK(BM_PlotRunFourSlots)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The argument is the device pixel ratio the surfaces are drawn at.
void BM_PlotSlotsWithoutWindow(benchmark::State& state) {
    qv::SurfaceStack surfaces(kGraphWidth, kGraphHeight, static_cast<double>(state.range(0)));
    qv::Evaluator evaluator;
    qv::EventPump pump;
    const qv::ViewWindow window{-5, 5, -2.6041666666666667, 2.6041666666666667};
    const bool active = true;
    std::array<qv::SlotSettings, 4> settings;
    for (int slot = 0; slot < 4; ++slot) settings[slot] = qv::bench::SettingsOf(kPlotSlots, slot);
    for (auto _ : state) {
        surfaces.picPlot.Cls();
        for (int slot = 0; slot < 4; ++slot) {
            qv::PlotSlot({kPlotSlots[slot].text, "", settings[slot]},
                         {surfaces.picPlot, window, evaluator, pump, active});
        }
    }
    state.counters["yields/run"] =
        static_cast<double>(pump.yieldCount()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlotSlotsWithoutWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
