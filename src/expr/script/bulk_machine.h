#pragma once

// Runs a numeric expression program over a block of x values at once: each operation is
// dispatched once per block and applied to every lane of the block in a plain loop, which the
// compiler vectorises. Lanes follow the unchecked numeric evaluator's operations in its order, so a lane
// that meets no error and keeps its watched results finite has the very bits the one-point run
// gives. Every other lane is marked for the one-point run, which alone decides which error
// comes first; so does a whole block whose lanes would take different branches, or a program
// with a call through a frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "expr/script/program.h"

namespace qv::script {

class BulkMachine {
public:
    static constexpr std::size_t kLanes = 64;

    // Runs `program` (numeric, with x in slot 0, one that Supports accepts) at the kLanes
    // values x. False when the block cannot run in lanes (they disagree on a branch, or the
    // program fails): each value must then run on its own. Otherwise Values() holds every
    // lane's value, to be taken where LaneClean: a lane that met an error or a non-finite
    // result must run on its own.
    bool Run(const Program& program, const double* x);
    const double* Values() const { return result_; }
    bool LaneClean(std::size_t lane) const { return sums_[lane] - sums_[lane] == 0; }
    // Whether every lane is clean.
    bool AllClean() const;

    // Whether the program holds only operations the lanes can run.
    static bool Supports(const Program& program);

private:
    double* Cell(std::size_t index) { return cells_.data() + index * kLanes; }
    void Start(const Program& program, const double* x);
    bool Exec(const Program& program);

    std::vector<double> cells_;  // the frame, then the stack, kLanes doubles a cell
    // Each lane's watched results added up, with a NaN for each error: finite while the lane
    // is clean.
    alignas(16) double sums_[kLanes] = {};
    const double* result_ = nullptr;
};

}  // namespace qv::script
