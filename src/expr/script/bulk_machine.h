#pragma once

// Runs a numeric expression program over a block of x values at once: each operation is
// dispatched once per block and applied to every lane of the block in a plain loop, which the
// compiler vectorises. Lanes follow the unchecked numeric evaluator's operations in its order, so a lane
// that meets no error and keeps its watched results finite has the very bits the one-point run
// gives. Every other lane is marked for the one-point run, which alone decides which error
// comes first; so does a whole block whose lanes would take different branches, or a program
// with a call through a frame.
//
// A program without jumps is planned once, when it is compiled: runs of operations on the top
// of the stack become one pass over the lanes (BulkStep), so a formula such as 2*x^2+3*x-1 takes
// two passes instead of five. A pass does the same operations in the same order, each rounded on
// its own, so it gives the bits the operations give one by one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "expr/script/program.h"

namespace qv::script {

class BulkMachine;

// One pass over the lanes of a planned program: either the program's operation `at` as it
// stands (`run` null), or v = the top (or frame slot `at`, pushed), squared, then v*m1 + a1,
// then combined as `left op v` with the cell below it, then r*m2 + a2. Adding -0 and multiplying
// by 1 change no value, so one form holds "+c", "-c", "*c", "c-", negation and their pairs.
struct BulkStep {
    enum class Combine : std::uint8_t { None, Add, Sub, Mul, Div };
    using Run = void (*)(const BulkStep&, double* cells, double* sums);
    // The same step at one point, on cells of one double, `watched` the sum of the results
    // watched so far: each step goes on to the next one (a tail call), the last gives the value,
    // or a NaN when a watched result was not finite or an operation failed.
    using Point = double (*)(const BulkStep* step, double* cells, double watched);

    Run run = nullptr;
    Point point = nullptr;
    Op op{OpCode::Fail};  // the operation a step that is no pass runs at one point
    std::int32_t at = 0;
    std::int32_t sp = 0;  // the cells in use before the step: known when the program is planned
    bool load = false;
    bool square = false;
    bool first = false;  // v*m1 + a1
    Combine combine = Combine::None;
    bool second = false;  // r*m2 + a2
    double m1 = 1, a1 = -0.0, m2 = 1, a2 = -0.0;
};

struct BulkPlan {
    std::vector<BulkStep> steps;
    // Every step runs at one point as well: the program runs one point through its passes, on
    // a few cells, with no frame slot read before it is written.
    bool points = false;
};

class BulkMachine {
public:
    static constexpr std::size_t kLanes = 64;

    // The passes for a program Supports accepts; empty when it has jumps (it then runs one
    // operation a pass).
    static BulkPlan Plan(const Program& program);
    static constexpr std::size_t kPointCells = 8;
    // How many cells an operation of a program without calls leaves more (or fewer).
    static std::int32_t StackEffect(const Op& op);
    // The pass that holds one operation on its own (as a plan would make it), if one can.
    static std::optional<BulkStep> PassOf(const Op& op);
    // The one-point function of an operation that no pass holds (BulkStep::point), or null.
    static BulkStep::Point PointFunction(const Op& op);
    // The program of a plan whose `points` holds, at one x: a NaN when a watched result is not
    // finite or an operation failed, and only the one-point machine knows the answer. Any other
    // value has the bits the one-point machine gives, and it would give no error.
    static double RunPoint(const BulkPlan& plan, double x) {
        double cells[kPointCells];
        cells[0] = x;
        const BulkStep* first = plan.steps.data();
        return first->point(first, cells, 0.0);
    }

    // Runs `program` (numeric, with x in slot 0, one that Supports accepts) at the kLanes
    // values x. False when the block cannot run in lanes (they disagree on a branch, or the
    // program fails): each value must then run on its own. Otherwise Values() holds every
    // lane's value, to be taken where LaneClean: a lane that met an error or a non-finite
    // result must run on its own.
    bool Run(const Program& program, const double* x);
    // The same through the program's plan.
    bool Run(const Program& program, const BulkPlan& plan, const double* x);
    // The same through the plan's machine code for lanes (PointCode::lanes).
    void Run(void (*lanes)(const double* x, double* values, double* sums), const double* x) {
        lanes(x, values_, sums_);
        result_ = values_;
    }
    const double* Values() const { return result_; }
    bool LaneClean(std::size_t lane) const { return sums_[lane] - sums_[lane] == 0; }
    // Whether every lane is clean; also false where an x is not finite or |x| >= 2^1023.
    bool AllClean() const;

    // Whether the program holds only operations the lanes can run.
    static bool Supports(const Program& program);

private:
    double* Cell(std::size_t index) { return cells_.data() + index * kLanes; }
    void Start(const Program& program, const double* x);
    bool Exec(const Program& program);
    bool Exec(const Program& program, const BulkPlan& plan);
    // One operation that neither jumps nor ends the run.
    void Step(const Op& op, std::size_t& sp);

    std::vector<double> cells_;  // the frame, then the stack, kLanes doubles a cell
    // Each lane's watched results added up, with a NaN for each error: finite while the lane
    // is clean.
    alignas(16) double sums_[kLanes] = {};
    alignas(16) double values_[kLanes] = {};
    const double* result_ = nullptr;
};

}  // namespace qv::script
