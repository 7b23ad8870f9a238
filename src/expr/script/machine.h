#pragma once

// Runs compiled programs. Programs without strings run on a stack of doubles; the others on
// a stack of general values. Script function calls reuse the same stack, their arguments
// becoming the first slots of the callee's frame.

#include <cstddef>
#include <vector>

#include "expr/eval_result.h"
#include "expr/script/function_table.h"
#include "expr/script/program.h"
#include "expr/script/value.h"

namespace qv::script {

class Machine {
public:
    explicit Machine(const FunctionTable& functions);

    // Runs an expression program with x in slot 0; the answer converted to a number.
    EvalResult Run(const Program& program, bool numeric, double x);
    // The same for a program known to run on numbers alone.
    EvalResult RunNumeric(const Program& program, double x);
    // RunNumeric checking each result as it goes: the reference it always agrees with.
    EvalResult RunChecked(const Program& program, double x);

    // Makes the stack large enough for the program once and for all (it never shrinks).
    void Prepare(const Program& program);
    // RunNumeric for a program made ready by Prepare that has no slot to clear before a run:
    // the run neither checks the stack's size nor clears slots, the work a curve evaluated at
    // many points would repeat at every one. Inline, so that the caller's frame is the only
    // one before the run's.
    EvalResult RunPrepared(const Program& program, double x) {
        callDepth_ = 0;
        numbers_[0] = x;
        const Outcome<double> run = ExecPrepared(program);
        if (run.error) [[unlikely]]
            return Settle(program, x, run.error);
        return {run.value, 0};
    }

private:
    struct NumericTraits;
    struct UncheckedTraits;
    struct GeneralTraits;

    // A run's value and its error number (0 when it succeeds); for numbers, both come back in
    // registers.
    template <class V>
    struct Outcome {
        V value;
        int error;
    };

    template <class T>
    Outcome<double> Start(const Program& program, double x);
    // The unchecked run of RunPrepared, and the result of one that did not succeed.
    Outcome<double> ExecPrepared(const Program& program);
    EvalResult Settle(const Program& program, double x, int error);
    // kPrepared: the stack is large enough and no slot needs clearing (Prepare).
    template <class T, bool kPrepared = false>
    Outcome<typename T::V> Exec(const Program& program, std::size_t base);
    template <class T>
    int CallFunction(const Op& op, std::size_t& top);
    Outcome<double> CallGeneralFromNumeric(const ScriptFunction& f, std::size_t argsAt);

    const FunctionTable& functions_;
    std::vector<double> numbers_;
    std::vector<Value> values_;
    int callDepth_ = 0;
};

}  // namespace qv::script
