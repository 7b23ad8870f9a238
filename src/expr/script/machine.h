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

    template <class T>
    int Start(const Program& program, double x, double& answer);
    template <class T>
    int Exec(const Program& program, std::size_t base, typename T::V& out);
    template <class T>
    int CallFunction(const Op& op, std::size_t& top);
    int CallGeneralFromNumeric(const ScriptFunction& f, std::size_t argsAt, double& out);

    const FunctionTable& functions_;
    std::vector<double> numbers_;
    std::vector<Value> values_;
    int callDepth_ = 0;
};

}  // namespace qv::script
