// Evaluating a translated expression at a varying x: our engine (compiled once, prelude
// installed), muParser with the same expressions in its own syntax, native C++, and the whole
// evaluation service (rounding and the leading-sign rule included).

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "expr/script/engine.h"

namespace {

struct Expression {
    const char* ours;
    const char* muparser;
    double (*native)(double);
};

// The muParser forms keep our meaning: logn(n,x) = ln(x)/ln(n), root(n,x) = x^(1/n), arcsin is
// the arc tangent identity for |x| < 1, and mod rounds both operands to whole numbers first.
const std::array<Expression, 9> kExpressions{{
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

double WholeMod(double a, double b) { return std::fmod(std::nearbyint(a), std::nearbyint(b)); }

// Points in (0, 10) where every expression has a value, written as the plotter writes them.
const std::vector<double>& Points() {
    static const std::vector<double> points = [] {
        std::vector<double> p(1024);
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = qv::RoundTo15Digits(0.05 + 9.9 * static_cast<double>(i) / 1024.0);
        return p;
    }();
    return points;
}

const Expression& Selected(const benchmark::State& state) {
    return kExpressions[static_cast<std::size_t>(state.range(0))];
}

void BM_Ours(benchmark::State& state) {
    qv::Evaluator evaluator;  // an engine with the prelude installed
    qv::script::Engine& engine = evaluator.engine();
    const std::string text = Selected(state).ours;
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const qv::EvalResult r = engine.EvaluateWithX(text, points[i++ & 1023]);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(text);
}

void BM_MuParser(benchmark::State& state) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("x", &x);
    parser.DefineFun("vbmod", WholeMod);
    parser.SetExpr(Selected(state).muparser);
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        x = points[i++ & 1023];
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(Selected(state).muparser);
}

void BM_Native(benchmark::State& state) {
    const auto f = Selected(state).native;
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = points[i++ & 1023];
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(f(x));
    }
    state.SetLabel(Selected(state).ours);
}

void BM_EvaluateAt(benchmark::State& state) {
    qv::Evaluator evaluator;
    const std::string text = Selected(state).ours;
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const qv::EvalResult r = evaluator.EvaluateAt(points[i++ & 1023] + 1e-9, text);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(text);
}

}  // namespace

BENCHMARK(BM_Ours)->DenseRange(0, 8);
BENCHMARK(BM_MuParser)->DenseRange(0, 8);
BENCHMARK(BM_Native)->DenseRange(0, 8);
BENCHMARK(BM_EvaluateAt)->DenseRange(0, 8);

BENCHMARK_MAIN();
