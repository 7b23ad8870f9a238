// A fixed evaluation loop whose instruction count, unlike a timing, repeats exactly on a
// shared machine. Under
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*EngineEvaluationLoop*'
//   build/bench/bench_engine_loop [iterations [expression]]
// (or '*EvaluateAtEvaluationLoop*', '*AlternatingEvaluationLoop*') it runs each expression of
// the engine benchmark, or the one of that index, `iterations` times (default 10000) at the
// benchmark's points: through the engine, through EvaluateAt, and through the engine in turn
// with the next expression; the counts cover the loop alone, not the start-up or the first
// compilation of each text.

#include <cstdio>
#include <string>
#include <vector>

#include "engine_expressions.h"
#include "expr/evaluator.h"
#include "expr/script/engine.h"

namespace {

using Points = std::vector<double>;

// Each loop is kept out of line so that callgrind can count it alone.
[[gnu::noinline]] double EngineEvaluationLoop(qv::script::Engine& engine, const std::string& text, const Points& points,
                                              long n) {
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += engine.EvaluateWithX(text, points[static_cast<std::size_t>(i) & 1023]).value;
    return sum;
}

[[gnu::noinline]] double EvaluateAtEvaluationLoop(qv::Evaluator& evaluator, const std::string& text, const Points& points,
                                                  long n) {
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += evaluator.EvaluateAt(points[static_cast<std::size_t>(i) & 1023] + 1e-9, text).value;
    return sum;
}

// Two texts in turn, as a parametric curve evaluates x(t) and y(t): neither is ever the last
// one, so each is found in the table.
[[gnu::noinline]] double AlternatingEvaluationLoop(qv::script::Engine& engine, const std::string& a, const std::string& b,
                                                   const Points& points, long n) {
    double sum = 0;
    for (long i = 0; i < n; ++i) {
        const double x = points[static_cast<std::size_t>(i) & 1023];
        sum += engine.EvaluateWithX(a, x).value + engine.EvaluateWithX(b, x).value;
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const qv::bench::LoopArguments arguments = qv::bench::ReadLoopArguments(argc, argv, 10000);
    const long n = arguments.count;
    qv::Evaluator evaluator;
    const Points& points = qv::bench::Points();  // made before the loops, not counted in them
    double sum = 0;
    for (std::size_t i = 0; i < qv::bench::kExpressions.size(); ++i) {
        if (!arguments.Runs(i)) continue;
        const std::string text = qv::bench::kExpressions[i].ours;
        evaluator.EvaluateAt(1, text);  // compiled before the loops
        evaluator.engine().EvaluateWithX(text, 1);
        sum += EngineEvaluationLoop(evaluator.engine(), text, points, n);
        sum += EvaluateAtEvaluationLoop(evaluator, text, points, n);
        const std::string next = qv::bench::kExpressions[(i + 1) % qv::bench::kExpressions.size()].ours;
        evaluator.engine().EvaluateWithX(next, 1);
        sum += AlternatingEvaluationLoop(evaluator.engine(), text, next, points, n);
    }
    std::printf("%g\n", sum);
    return 0;
}
