#pragma once

// Runs a numeric expression program over a block of x values at once: each operation is
// dispatched once per block and applied to every lane in a plain loop, which the compiler can
// vectorise. Lanes follow the unchecked numeric evaluator's operations in its order, so a lane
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

    // Runs `program` (numeric, with x in slot 0) at x[0..n), n <= kLanes. out[i] is the value
    // of lane i where redo[i] is 0; where it is 1 the lane must be run on its own. Returns
    // false, touching nothing, when the program cannot run in lanes at all.
    bool Run(const Program& program, const double* x, std::size_t n, double* out, std::uint8_t* redo);

    // Whether the program holds only operations the lanes can run.
    static bool Supports(const Program& program);

private:
    double* Cell(std::size_t index) { return cells_.data() + index * kLanes; }

    std::vector<double> cells_;  // the frame, then the stack, kLanes doubles a cell
    double sums_[kLanes] = {};   // the watched results of each lane
    std::uint8_t bad_[kLanes] = {};
};

}  // namespace qv::script
