#pragma once

// The expressions the engine benchmarks evaluate, in our notation, in muParser's with the same
// meaning, and as native C++; and the points in (0, 10) where every one of them has a value.

#include <array>
#include <cmath>
#include <vector>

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

}  // namespace qv::bench
