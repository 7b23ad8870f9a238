#pragma once

// Runs the compiled programs of the script engine over ranges of x (and of a second variable)
// instead of single values: the same operations in the same order, each over ranges. A
// condition that holds on part of the range runs both branches and joins what they give. The
// work of one run is bounded; beyond the bound the answer is "any value, maybe undefined".

#include <cstddef>
#include <vector>

#include "expr/interval/interval.h"
#include "expr/interval/interval_ops.h"
#include "expr/script/function_table.h"
#include "expr/script/program.h"

namespace qv::script {
struct CompiledExpression;
}

namespace qv::interval {

class IntervalMachine {
public:
    explicit IntervalMachine(const script::FunctionTable& functions) : functions_(functions) {}

    // The enclosure of the expression over x in `x`. `yFunction`, when not -1, is the function
    // slot of a bare name that stands for the second variable, whose range is `y`. With
    // `asPoints` the ranges also hold their ends rounded to 15 significant digits, as the
    // one-point evaluation reads a value of x; a relation, never evaluated at points, takes the
    // ranges as they are.
    Enclosure Run(const script::CompiledExpression& compiled, Interval x, Interval y = {}, int yFunction = -1,
                  bool asPoints = true);

private:
    struct Outcome {
        Value value;
        int syntaxError = 0;
    };
    struct State {
        std::vector<Value> frame;
        std::vector<Value> stack;
        bool all = true;  // every condition on the way had a value everywhere
    };

    Outcome Exec(const script::Program& program, State& state, std::size_t ip);
    Outcome Call(const script::Op& op, State& state);
    static Outcome Join(const Outcome& a, const Outcome& b);

    const script::FunctionTable& functions_;
    Value y_;
    int yFunction_ = -1;
    int depth_ = 0;
    long budget_ = 0;
    State root_;  // the expression's frame and stack, kept between runs so a run allocates nothing
};

}  // namespace qv::interval
