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
    template <class T>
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
