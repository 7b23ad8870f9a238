// Whole runs of the sum tools on a 1920 x 1000 graph, as a user starts them from the menu: the
// function number, the bounds typed, the sum with its shading and a yield through the event loop
// before every strip, the keep-shading question, the result. The waiting rounds (typed answers)
// are scripted; every busy yield is the real one. Beside them the sums alone, without window or
// yields, to show what the shading and the yields add.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "expr/sampling.h"
#include "expr/sums.h"
#include "tool_bench_parts.h"
#include "tools/derived_plot_tools.h"
#include "tools/polar_area_tool.h"
#include "tools/rect_sum_tools.h"
#include "tools/tool_session.h"
#include "view/event_pump.h"
#include "view/surface_stack.h"

namespace {

constexpr int kGraphWidth = 1920, kGraphHeight = 1000;

// Waiting rounds take the next typed key; busy rounds are the real yield to the event loop.
class BenchPump : public qv::EventPump {
public:
    explicit BenchPump(qv::PromptState& state) : state_(state) {}
    void Type(const std::string& keys) {
        for (char c : keys) keys_.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(c)));
    }
    void yieldWaiting() override {
        countYield();
        if (keys_.empty()) {
            requestClose();
            return;
        }
        state_.input.KeyCode = keys_.front();
        keys_.pop_front();
    }

private:
    qv::PromptState& state_;
    std::deque<std::int16_t> keys_;
};

struct Rig {
    Rig(const char* f, qv::PlotMode mode, double max = 0)
        : surfaces(kGraphWidth, kGraphHeight), pump(state),
          session({host, prompt, surfaces, pump, evaluator, qv::IniFile(dir.path().toStdString() + "/settings.ini"), state}) {
        host.slot.fText = f;
        host.slot.enabled = true;
        host.slot.settings.mode = mode;
        host.slot.settings.max = max;
    }

    void Run(benchmark::State& bench, const std::string& keys, const std::function<void(qv::ToolSession&)>& tool,
             const std::string& expected) {
        const long long yieldsBefore = pump.yieldCount();
        for (auto _ : bench) {
            pump.Type(keys);
            tool(session);
            if (prompt.Text() != expected) {
                bench.SkipWithError(("result " + prompt.Text()).c_str());
                return;
            }
        }
        bench.counters["yields/run"] =
            static_cast<double>(pump.yieldCount() - yieldsBefore) / static_cast<double>(bench.iterations());
    }

    QTemporaryDir dir;
    qv::bench::BenchHost host;
    qv::bench::BenchPrompt prompt;
    qv::SurfaceStack surfaces;
    qv::PromptState state;
    BenchPump pump;
    qv::Evaluator evaluator;
    qv::ToolSession session;
};

void BM_IntegrateRun(benchmark::State& state) {
    Rig rig("sin(x)", qv::PlotMode::Rectangular);
    rig.Run(state, "1\r0\rpi\rn\r", [](qv::ToolSession& s) { qv::RunRectangularSum(s, qv::TrapezoidKind::Signed); },
            "Integral from a = 0.0 to b = 3.14159265 is 1.999998");
}
BENCHMARK(BM_IntegrateRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DerivativeCurve(benchmark::State& state) {
    Rig rig("x^2", qv::PlotMode::Rectangular);
    rig.Run(state, "1\r", qv::RunDerivativePlot, "");
}
BENCHMARK(BM_DerivativeCurve)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_IntegralCurve(benchmark::State& state) {
    Rig rig("sin(x)", qv::PlotMode::Rectangular);
    rig.Run(state, "1\r0\r", qv::RunIntegralPlot, "");
}
BENCHMARK(BM_IntegralCurve)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The same derived-curve tool run 500 times on one graph, as a user repeating it would, never
// replotting in between: the cost of a run must not depend on how many ran before it. The
// counters are the mean CPU time of a run over runs 1-50, 201-250 and 451-500.
void RepeatOnOneGraph(benchmark::State& state, const char* f, const std::string& keys, void (*tool)(qv::ToolSession&)) {
    Rig rig(f, qv::PlotMode::Rectangular);
    std::vector<double> runs;
    for (auto _ : state) {
        rig.pump.Type(keys);
        const double start = ThreadCpuMilliseconds();
        tool(rig.session);
        runs.push_back(ThreadCpuMilliseconds() - start);
    }
    const auto meanOf = [&](std::size_t first, std::size_t last) {
        double sum = 0;
        for (std::size_t i = first; i < last && i < runs.size(); ++i) sum += runs[i];
        return last <= runs.size() ? sum / static_cast<double>(last - first) : 0.0;
    };
    state.counters["ms runs 1-50"] = meanOf(0, 50);
    state.counters["ms runs 201-250"] = meanOf(200, 250);
    state.counters["ms runs 451-500"] = meanOf(450, 500);
}

void BM_IntegralCurveRepeated(benchmark::State& state) {
    RepeatOnOneGraph(state, "sin(x)", "1\r0\r", qv::RunIntegralPlot);
}
BENCHMARK(BM_IntegralCurveRepeated)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_DerivativeCurveRepeated(benchmark::State& state) {
    RepeatOnOneGraph(state, "x^2", "1\r", qv::RunDerivativePlot);
}
BENCHMARK(BM_DerivativeCurveRepeated)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_PolarAreaRun(benchmark::State& state) {
    Rig rig("1+cos(a)", qv::PlotMode::Polar, 6.28318530717958);
    rig.Run(state, "1\r0\r2pi\rn\r", qv::RunPolarArea, "Area from a = 0.0 to b = 6.28318531 is 4.712389");
}
BENCHMARK(BM_PolarAreaRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TrapezoidSumAlone(benchmark::State& state) {
    qv::Evaluator evaluator;
    qv::CompiledCurve curve(evaluator, qv::PlotMode::Rectangular, "sin(x)");
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::TrapezoidSum(qv::TrapezoidKind::Signed, 0, 3.14159265358979, curve));
    }
}
BENCHMARK(BM_TrapezoidSumAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
