// What a tool does on one pointer move over a 1920 x 1000 graph while a point is picked: the
// waiting round ends with the pointer one step further, picPlot is put back from the pick's
// snapshot, and the tool's preview is drawn (Calculus > dY/dX: the slope's text and a circle on
// the curve; Tangent Line: a dot, the dotted tangent across the graph and its equation). One
// iteration is one move, the pointer sweeping the graph seven columns at a time.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <deque>
#include <string>

#include "expr/evaluator.h"
#include "tool_bench_parts.h"
#include "tools/slope_tools.h"
#include "tools/tool_session.h"
#include "view/event_pump.h"
#include "view/surface_stack.h"

namespace {

constexpr int kGraphWidth = 1920, kGraphHeight = 1000;
constexpr double kTwoPi = 6.28318530717958;

// Hands the tool the function number first; after that every waiting round is one iteration of
// the benchmark and moves the pointer, and Esc ends the tool when the benchmark has run enough.
class MovingPointer : public qv::EventPump {
public:
    MovingPointer(qv::PromptState& state, benchmark::State& bench) : state_(state), bench_(bench) {}

    void yieldWaiting() override {
        countYield();
        if (!keys_.empty()) {
            state_.input.KeyCode = keys_.front();
            keys_.pop_front();
            return;
        }
        if (!bench_.KeepRunning()) {
            state_.input.KeyCode = qv::kEscKey;
            return;
        }
        state_.input.PointerX = (state_.input.PointerX + 7) % kGraphWidth;
    }

    std::deque<std::int16_t> keys_{'1', qv::kEnterKey};

private:
    qv::PromptState& state_;
    benchmark::State& bench_;
};

void PreviewPerMove(benchmark::State& bench, const char* f, qv::PlotMode mode, qv::SlopeCommand command) {
    QTemporaryDir dir;
    qv::bench::BenchHost host;
    host.slot.fText = f;
    host.slot.enabled = true;
    host.slot.settings.mode = mode;
    if (mode == qv::PlotMode::Polar) {
        host.slot.settings.min = 0;
        host.slot.settings.max = kTwoPi;
    }
    qv::bench::BenchPrompt prompt;
    qv::SurfaceStack surfaces(kGraphWidth, kGraphHeight);
    qv::PromptState state;
    state.input.PointerY = kGraphHeight / 3;
    MovingPointer pump(state, bench);
    qv::Evaluator evaluator;
    qv::ToolSession session(
        {host, prompt, surfaces, pump, evaluator, qv::IniFile(dir.path().toStdString() + "/settings.ini"), state});
    qv::RunSlopeCommand(session, command);
    bench.counters["moves"] = static_cast<double>(bench.iterations());
}

void BM_SlopePreviewRectangular(benchmark::State& state) {
    PreviewPerMove(state, "2x^2+3x-1", qv::PlotMode::Rectangular, qv::SlopeCommand::Slope);
}
void BM_TangentPreviewRectangular(benchmark::State& state) {
    PreviewPerMove(state, "2x^2+3x-1", qv::PlotMode::Rectangular, qv::SlopeCommand::Tangent);
}
void BM_SlopePreviewPolar(benchmark::State& state) {
    PreviewPerMove(state, "1+cos(a)", qv::PlotMode::Polar, qv::SlopeCommand::Slope);
}
void BM_TangentPreviewPolar(benchmark::State& state) {
    PreviewPerMove(state, "1+cos(a)", qv::PlotMode::Polar, qv::SlopeCommand::Tangent);
}

BENCHMARK(BM_SlopePreviewRectangular)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TangentPreviewRectangular)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlopePreviewPolar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TangentPreviewPolar)->Unit(benchmark::kMicrosecond);

}  // namespace
