#pragma once

// Named parameters of a document ("k" in "k*sin(x)"): what a name may be, and the values a
// slider moves between. The function texts of every slot, the tools and the command line read
// the same set (Evaluator::SetParameters).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/plot_mode.h"

namespace qv {

inline constexpr std::size_t kMaxParameters = 8;
inline constexpr std::size_t kMaxParameterNameLength = 8;

struct Parameter {
    std::string name;
    double value = 0;
    double min = -5;
    double max = 5;
    double step = 0.1;
};

// Why `name` cannot name a parameter beside `others` (the names defined already), or "" when it
// can: 1 to 8 letters and digits starting with a letter; not x, y, a, t, e or pi, a function's
// name or a word of the script language (in any letter case); not a name of `others` (in any
// letter case).
std::string ParameterNameProblem(std::string_view name, const std::vector<std::string>& others = {});

// Why the range cannot be a slider's, or "": finite numbers, min <= max, step > 0.
std::string ParameterRangeProblem(double min, double max, double step);

// Whether every word of a numeric entry is a function's name or made of the constants pi and e
// (and the exponent's E): "2pi", "log(100)", "1E5"; not "abc", which would read as 0.
bool NamesOnlyKnownWords(std::string_view text);

// The values of the parameters, in order.
std::vector<double> ParameterValues(const std::vector<Parameter>& parameters);

// The names of the parameters, in order.
std::vector<std::string> ParameterNames(const std::vector<Parameter>& parameters);

// The parameter named exactly `name`, or nullopt.
std::optional<std::size_t> FindParameter(const std::vector<Parameter>& parameters, std::string_view name);

// A "name=value" assignment (the command line's --param): the name, and the value as typed.
struct ParameterAssignment {
    std::string name;
    std::string valueText;
};
std::optional<ParameterAssignment> SplitParameterAssignment(std::string_view text);

// A slot's text translated in `mode` with the parameters' values written in: a program that
// is compiled afresh for each set of values (enclosures, relations, one-off command lines).
std::string TranslateWithValues(std::string_view text, PlotMode mode, const std::vector<Parameter>& parameters);

}  // namespace qv
