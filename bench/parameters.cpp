// One frame of a parameter's new value on a 1920 x 1000 graph: every enabled slot drawn again
// with its kept curve taking the value (no translation, no compiling), and the display composed.
// Four slots naming k: 2x^2+kx-1, ksin(x), k/x and the polar 1+kcos(a) (step 0.01). The first
// benchmark draws the frame without a window at device pixel ratios 1 and 2; the second is the
// frame of the real main window (offscreen; QT_SCALE_FACTOR=2 for ratio 2). The third plays an
// animation for 5 seconds in the real window on the platform given (run it under Xvfb with
// QT_QPA_PLATFORM=xcb) and counts the frames drawn and the displays composed per second.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <string>

#include "app/function_row_widgets.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/parameter_controller.h"
#include "app/parameter_panel.h"
#include "app/plot_controller.h"
#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "view/compositor.h"
#include "view/event_pump.h"
#include "view/plotter.h"
#include "view/surface_stack.h"

#include "four_slots.h"

namespace {

using qv::bench::kGraphHeight;
using qv::bench::kGraphWidth;

constexpr qv::bench::FourSlots kSlots{{{"2x^2+kx-1", qv::PlotMode::Rectangular},
                                       {"ksin(x)", qv::PlotMode::Rectangular},
                                       {"k/x", qv::PlotMode::Rectangular},
                                       {"1+kcos(a)", qv::PlotMode::Polar}}};

class NoYield : public qv::EventPump {
public:
    void yieldBusy() override { countYield(); }
    void yieldWaiting() override { countYield(); }
};

// The values a drag goes through, one per frame.
double ValueOfFrame(long long frame) { return 0.5 + 0.01 * static_cast<double>(frame % 200); }

// The argument is the device pixel ratio the surfaces are drawn at.
void BM_ParameterFrameWithoutWindow(benchmark::State& state) {
    qv::SurfaceStack surfaces(kGraphWidth, kGraphHeight, static_cast<double>(state.range(0)));
    qv::Evaluator evaluator;
    evaluator.SetParameters({{"k", 1}});
    NoYield pump;
    const qv::ViewWindow window{-5, 5, -2.6041666666666667, 2.6041666666666667};
    const bool active = true;
    std::array<qv::SlotSettings, 4> settings;
    std::array<qv::CompiledCurve, 4> curves;
    for (int slot = 0; slot < 4; ++slot) {
        settings[slot] = qv::bench::SettingsOf(kSlots, slot);
        curves[slot] = qv::CompiledCurve(evaluator, kSlots[slot].mode, kSlots[slot].text);
    }
    long long frame = 0;
    for (auto _ : state) {
        evaluator.SetParameterValue(0, ValueOfFrame(frame++));
        surfaces.picPlot.Cls();
        for (int slot = 0; slot < 4; ++slot) {
            curves[slot].BindCurrentValues();
            qv::PlotSlot(curves[slot], settings[slot], {surfaces.picPlot, window, evaluator, pump, active});
        }
        qv::ComposeDisplay(surfaces);
    }
}
BENCHMARK(BM_ParameterFrameWithoutWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A main window with the four slots ticked and k defined, shown at the graph size; false when the
// platform gave it another size.
bool PrepareWindow(qv::MainWindow& window, benchmark::State& state) {
    if (!qv::bench::ShowWithSlots(window, kSlots, state)) return false;
    window.evaluator().SetParameters({{"k", 1, 0.5, 2.5, 0.01}});
    window.parameterPanel().ShowParameters(window.evaluator().parameters());
    window.plotButton()->click();
    return true;
}

void BM_ParameterFrameInWindow(benchmark::State& state) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qv::MainWindow window;
    if (!PrepareWindow(window, state)) return;
    long long frame = 0;
    for (auto _ : state) {
        window.evaluator().SetParameterValue(0, ValueOfFrame(frame++));
        window.plotter().DrawParameterFrame();
        window.compositor().ComposeNow();
    }
}
BENCHMARK(BM_ParameterFrameInWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Play on k for 5 seconds of the event loop: frames drawn and displays composed per second.
void BM_AnimationFiveSeconds(benchmark::State& state) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qv::MainWindow window;
    if (!PrepareWindow(window, state)) return;
    window.menu().parameters->setChecked(true);
    for (auto _ : state) {
        const int framesBefore = window.parameters().framesDrawn();
        const long long composedBefore = window.compositor().CompositionCount();
        window.parameterPanel().playButton(0)->click();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        window.parameterPanel().playButton(0)->click();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        state.counters["frames/s"] = (window.parameters().framesDrawn() - framesBefore) / seconds;
        state.counters["compositions/s"] =
            static_cast<double>(window.compositor().CompositionCount() - composedBefore) / seconds;
    }
}
BENCHMARK(BM_AnimationFiveSeconds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
