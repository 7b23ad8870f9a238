#pragma once

// The expressions the engine benchmarks evaluate, in our notation, in muParser's with the same
// meaning, and as native C++; the points in (0, 10) where every one of them has a value;
// muParser's evaluation of them, one point and in bulk, and the native one point; and the
// arguments of the fixed loops that callgrind counts.

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include "expr/number_text.h"

namespace qv::bench {

struct Expression {
    const char* ours;
    const char* muparser;
    double (*native)(double);
};

// The muParser forms keep our meaning: logn(n,x) = ln(x)/ln(n), root(n,x) = x^(1/n), arcsin is
// the arc tangent identity for |x| < 1, and mod rounds both operands to whole numbers first.
inline const std::array<Expression, 9> kExpressions{{
    {"2*x^2+3*x-1", "2*x^2+3*x-1", [](double x) { return 2 * x * x + 3 * x - 1; }},
    {"x*sin(x)", "x*sin(x)", [](double x) { return x * std::sin(x); }},
    {"logn(10,x)", "ln(x)/ln(10)", [](double x) { return std::log(x) / std::log(10.0); }},
    {"sqr(x^2+1)", "sqrt(x^2+1)", [](double x) { return std::sqrt(x * x + 1); }},
    {"(2.71828182845905)^x", "(2.71828182845905)^x", [](double x) { return std::pow(2.71828182845905, x); }},
    {"root(3,x)", "x^(1/3)", [](double x) { return std::pow(x, 1.0 / 3); }},
    {"arcsin(x/10)", "asin(x/10)", [](double x) { return std::atan((x / 10) / std::sqrt(-(x / 10) * (x / 10) + 1)); }},
    {"(x+1)*(x-1)/(x^2+1)", "(x+1)*(x-1)/(x^2+1)", [](double x) { return (x + 1) * (x - 1) / (x * x + 1); }},
    {"x mod 3", "vbmod(x,3)", [](double x) { return std::fmod(std::nearbyint(x), 3.0); }},
}};

// 1024 points, written as the plotter writes them.
inline const std::vector<double>& Points() {
    static const std::vector<double> points = [] {
        std::vector<double> p(1024);
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = RoundTo15Digits(0.05 + 9.9 * static_cast<double>(i) / 1024.0);
        return p;
    }();
    return points;
}

inline const Expression& Selected(const benchmark::State& state) {
    return kExpressions[static_cast<std::size_t>(state.range(0))];
}

// Our Mod on whole numbers, for muParser.
inline double WholeMod(double a, double b) { return std::fmod(std::nearbyint(a), std::nearbyint(b)); }

// A parser of the selected expression with x bound to `x`: one value, or for the bulk call the
// array of every point's x.
inline void SetUpMuParser(mu::Parser& parser, const Expression& e, double* x) {
    parser.DefineVar("x", x);
    parser.DefineFun("vbmod", WholeMod);
    parser.SetExpr(e.muparser);
}

// muParser's Eval() at each point in turn; items are points.
inline void MuParserOnePoint(benchmark::State& state) {
    mu::Parser parser;
    double x = 0;
    SetUpMuParser(parser, Selected(state), &x);
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        x = points[i++ & 1023];
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel(Selected(state).muparser);
}

// muParser's bulk call, Eval(results, n), over the 1024 points at once; items are points. The
// library spreads a bulk call over OpenMP threads: on a shared two-core machine the call then
// mostly waits for the second thread, and the time of one thread would not be the cost of the
// work. So OpenMP (loaded with muParser) is asked for one thread, as our bulk call uses.
inline void MuParserBulk(benchmark::State& state) {
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
    mu::Parser parser;
    std::vector<double> x(Points());
    SetUpMuParser(parser, Selected(state), x.data());
    std::vector<double> out(x.size());
    parser.Eval(out.data(), static_cast<int>(out.size()));
    // Each result must be the formula's at its own point, or the call measured is not the bulk one.
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double expected = Selected(state).native(x[i]);
        if (!(std::abs(out[i] - expected) <= 1e-9 * std::abs(expected))) {
            state.SkipWithError("muParser's bulk results differ from the formula");
            return;
        }
    }
    for (auto _ : state) {
        parser.Eval(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * static_cast<std::int64_t>(out.size())));
    state.SetLabel(Selected(state).muparser);
}

// The native C++ formula at each point in turn; items are points.
inline void NativeOnePoint(benchmark::State& state) {
    const auto f = Selected(state).native;
    const auto& points = Points();
    std::size_t i = 0;
    // The same loop as the compiled form's one-point benchmark: the argument read from the
    // array, the call's result kept. (With the argument first forced through memory, four of
    // the nine formulas took 38 to 90 ns a call on this VM, ten times their cost in a plain
    // loop: a cost of that loop's shape, not of the formula.)
    for (auto _ : state) benchmark::DoNotOptimize(f(points[i++ & 1023]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel(Selected(state).ours);
}

// The fixed loops' arguments: the evaluations per loop (first argument, else `count`) and the one
// expression to run (second argument, an index into kExpressions), else all of them.
struct LoopArguments {
    long count;
    long only = -1;

    bool Runs(std::size_t expression) const { return only < 0 || static_cast<std::size_t>(only) == expression; }
};

inline LoopArguments ReadLoopArguments(int argc, char** argv, long count) {
    LoopArguments arguments{count};
    if (argc > 1) arguments.count = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) arguments.only = std::strtol(argv[2], nullptr, 10);
    return arguments;
}

}  // namespace qv::bench
