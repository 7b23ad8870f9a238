#pragma once

// Runs the compiled programs of the script engine over ranges of x (and of a second variable)
// instead of single values: the same operations in the same order, each over ranges. A
// condition that holds on part of the range runs both branches and joins what they give. The
// work of one run is bounded; beyond the bound the answer is "any value, maybe undefined".

#include <array>
#include <cstddef>
#include <limits>
#include <memory>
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

    // The sign of the expression's slope over x (1 rising, -1 falling, 0 not known), with x
    // widened to the ends the one-point evaluation reads, as Run widens it.
    int Slope(const script::CompiledExpression& compiled, Interval x);

private:
    struct Outcome {
        Value value;
        int syntaxError = 0;
    };

    // Frames and operand stacks, taken and given back last in, first out. Its blocks never
    // move, so a run holds plain pointers into them; once the first runs have grown it, a run
    // allocates nothing.
    class Arena {
    public:
        struct Mark {
            std::size_t block, used;
        };
        Mark mark() const { return {block_, used_}; }
        void release(Mark m) {
            block_ = m.block;
            used_ = m.used;
        }
        Value* take(std::size_t n);

    private:
        struct Block {
            std::unique_ptr<Value[]> values;
            std::size_t size;
        };
        std::vector<Block> blocks_;
        std::size_t block_ = 0, used_ = 0;
    };

    // A program's frame with its operand stack right after it: the stack never holds more
    // than the compiler counted (Program::maxStack).
    Value* TakeFrame(const script::Program& program);
    // Runs from `ip` with the stack's top just below `sp`; `all` says whether every condition on
    // the way had a value everywhere.
    Outcome Exec(const script::Program& program, Value* frame, Value* sp, std::size_t ip, bool all);
    Outcome Call(const script::Op& op, Value*& sp);
    static Outcome Join(const Outcome& a, const Outcome& b);

    const script::FunctionTable& functions_;
    Value y_;
    int yFunction_ = -1;
    int depth_ = 0;
    long budget_ = 0;
    Arena arena_;
    // The last ends rounded to 15 digits: a piece shares its ends with the column or step before
    // it, with its other half and with the piece it was cut from.
    struct RoundedValue {
        double value = std::numeric_limits<double>::quiet_NaN();
        double rounded = 0.0;
    };
    double RoundedEnd(double v);
    std::array<RoundedValue, 4> rounded_{};
    unsigned nextRounded_ = 0;
};

}  // namespace qv::interval
