// Fixed loops over compiled curves whose instruction counts, unlike timings, repeat exactly on a
// shared machine. Under
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CompiledOnePointLoop*'
//   build/bench/bench_curve_loop [points [expression]]
// (or '*CurveOnePointLoop*', '*CurveBulkLoop*', '*CompiledBulkLoop*', '*NativeLoop*') it
// evaluates each expression of the engine benchmark, or the one of that index, at `points`
// values (default 102400, a multiple of 1024): the compiled form at rounded values, the curve
// at unrounded parameters (rounding included), both in blocks of 1024, and the native formula.
// Divide a loop's count by `points` for the instructions per point.

#include <cstdio>
#include <vector>

#include "engine_expressions.h"
#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/script/engine.h"
#include "expr/script/expression_cache.h"

namespace {

using Values = std::vector<double>;
using Form = qv::script::CompiledExpression;

[[gnu::noinline]] double CompiledOnePointLoop(qv::script::Engine& engine, const Form& form, const Values& x, long n) {
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += engine.EvaluateCompiled(form, x[static_cast<std::size_t>(i) & 1023]).value;
    return sum;
}

[[gnu::noinline]] double CurveOnePointLoop(qv::CompiledCurve& curve, const Values& q, long n) {
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += curve.F(q[static_cast<std::size_t>(i) & 1023]).value;
    return sum;
}

[[gnu::noinline]] double CompiledBulkLoop(qv::script::Engine& engine, const Form& form, const Values& x, long n) {
    std::vector<qv::EvalResult> out(1024);
    double sum = 0;
    for (long i = 0; i < n; i += 1024) {
        engine.EvaluateCompiledBulk(form, x.data(), out.data(), 1024);
        sum += out[7].value;
    }
    return sum;
}

[[gnu::noinline]] double CurveBulkLoop(qv::CompiledCurve& curve, const Values& q, long n) {
    std::vector<qv::EvalResult> out(1024);
    double sum = 0;
    for (long i = 0; i < n; i += 1024) {
        curve.F(q, out);
        sum += out[7].value;
    }
    return sum;
}

[[gnu::noinline]] double NativeLoop(double (*f)(double), const Values& x, long n) {
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += f(x[static_cast<std::size_t>(i) & 1023]);
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const qv::bench::LoopArguments arguments = qv::bench::ReadLoopArguments(argc, argv, 102400);
    const long n = arguments.count;
    qv::Evaluator evaluator;
    const Values& x = qv::bench::Points();
    Values q(1024);
    for (std::size_t i = 0; i < q.size(); ++i) q[i] = 0.05 + 9.9 * static_cast<double>(i) / 1023.0;
    double sum = 0;
    for (std::size_t i = 0; i < qv::bench::kExpressions.size(); ++i) {
        if (!arguments.Runs(i)) continue;
        const auto& e = qv::bench::kExpressions[i];
        auto curve = qv::CompiledCurve::OfExpression(evaluator, e.ours);
        const auto form = evaluator.engine().CompileWithX(e.ours);
        sum += CompiledOnePointLoop(evaluator.engine(), *form, x, n);
        sum += CurveOnePointLoop(curve, q, n);
        sum += CompiledBulkLoop(evaluator.engine(), *form, x, n);
        sum += CurveBulkLoop(curve, q, n);
        sum += NativeLoop(e.native, x, n);
    }
    std::printf("%g\n", sum);
    return 0;
}
