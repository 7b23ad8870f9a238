#pragma once

// One point of a planned program as machine code: its passes and the operations a plan runs
// at one point, written out for the processor with the cells in registers, so that a point
// costs no dispatch at all. The operations are the plan's, in its order, each rounded on its
// own: a value it gives has the bits BulkMachine::RunPoint gives.

#include <memory>
#include <vector>

#include "expr/eval_result.h"
#include "expr/script/bulk_machine.h"
#include "expr/script/machine_code.h"

namespace qv::script {

class Engine;
struct CompiledExpression;

class PointCode {
public:
    // The form's value at x, as Engine::EvaluateCompiled answers it.
    using Entry = EvalResult (*)(Engine* engine, const CompiledExpression* form, double x);

    // The code of a plan whose `points` holds, or null where the system makes no machine code.
    // Where the plan cannot vouch for a value (a watched result was not finite, x is 0 or a
    // value the compiled form cannot stand for) the code goes on in `otherwise` with its
    // arguments.
    static std::shared_ptr<const PointCode> Make(const BulkPlan& plan, Entry otherwise);
    // The same for a numeric program with forward jumps, which has no plan, run as the one-point
    // machine runs it; null for an operation it cannot write out.
    static std::shared_ptr<const PointCode> Make(const Program& program, Entry otherwise);

    Entry entry() const { return entry_; }

    // The program over the bulk machine's 64 lanes, two an instruction: values[i] and sums[i]
    // as BulkMachine::Run leaves them (a lane is clean while its sum is finite; the sums start as
    // x + x). Null unless every step is written out: no call and no branch.
    using Lanes = void (*)(const double* x, double* values, double* sums);
    Lanes lanes() const { return lanes_; }

private:
    static std::shared_ptr<const PointCode> Make(const std::vector<BulkStep>& steps, bool branches, Entry otherwise);

    std::unique_ptr<ExecutableBlock> block_;
    // Each operation the code runs through its one-point function, followed by a step that
    // ends the run there.
    std::unique_ptr<BulkStep[]> called_;
    Entry entry_ = nullptr;
    Lanes lanes_ = nullptr;
};

}  // namespace qv::script
