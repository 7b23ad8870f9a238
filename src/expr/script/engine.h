#pragma once

// Our interpreter of the script language subset the program uses (case-insensitive names,
// True = -1, errors as numbers). Nothing thrown ever crosses this interface.
//
// A text reaches a value by one path: the compiled form is looked up by its text (compiled
// once, on first use), then run; x, when the text is evaluated at a value, is bound into the
// compiled form in place of the text substituted. Who calls which entry point:
// - AddCode: the prelude (Evaluator::InstallScriptPrelude).
// - Evaluate: a text as it stands: typed numeric entries once translated
//   (Evaluator::EvaluateNumber), the command line's raw values, and the evaluation at a
//   variable other than x (after SubstituteValue).
// - EvaluateWithX: a function text at a value of x, through Evaluator::EvaluateAt: the plots,
//   sampling, slopes and the command line's function values.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "expr/eval_result.h"

namespace qv::script {

struct CompiledExpression;
class FunctionTable;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Adds script source (Function ... End Function blocks) to the global module. Returns 0,
    // or the error number of a syntax error, in which case nothing of the source is added.
    int AddCode(std::string_view source);

    // Evaluates an expression text as it stands and converts the answer to a number.
    EvalResult Evaluate(std::string_view expression);

    // Evaluates the expression as Evaluate(SubstituteValue(expression, "x", x)) does. `x` must
    // already be a value that its standard text reads back as exactly (the caller rounds to
    // 15 significant digits). Repeated calls with one text parse it once.
    EvalResult EvaluateWithX(std::string_view expression, double x);

    // How many expression texts have been compiled so far (each cache miss counts once).
    std::size_t CompileCount() const;

    // The text compiled once for evaluation at x, for a caller that evaluates it many times
    // without looking the text up again. It stays valid until the code changes (AddCode):
    // compare `CodeVersion` with the version it was compiled at.
    std::shared_ptr<const CompiledExpression> CompileWithX(std::string_view expression);
    // The same for a function text whose named parameters the translator marked: each mark is
    // a value the caller writes into its own copy of the form (BindParameters).
    std::shared_ptr<const CompiledExpression> CompileWithParameters(std::string_view expression);
    // EvaluateWithX(compiled text, x) for a form CompileWithX gave.
    EvalResult EvaluateCompiled(const CompiledExpression& compiled, double x);
    // EvaluateCompiled at each of x[0..n) into out[0..n): the same values and error numbers,
    // bit for bit, computed a block of values at a time where the form allows it.
    void EvaluateCompiledBulk(const CompiledExpression& compiled, const double* x, EvalResult* out, std::size_t n);
    // Changes whenever AddCode changes the functions that compiled forms call. Inline: a curve
    // asks at every point.
    std::size_t CodeVersion() const { return codeVersion_; }
    // The script functions compiled forms call, for evaluators that run the same programs
    // another way (over ranges).
    const FunctionTable& Functions() const;

private:
    // EvaluateWithX for any case but the last text compiled to run on numbers alone (`last`:
    // the last text compiled for x when it is this one). `last` comes after the arguments
    // EvaluateWithX passes on, which then stay in their registers.
    [[gnu::noinline]] EvalResult EvaluateWithXAnew(std::string_view expression, double x,
                                                   const CompiledExpression* last);
    // EvaluateCompiled by the form's one-point route, without its machine code; the second is
    // the function the machine code goes on in (PointCode::Entry).
    EvalResult EvaluateByRoute(const CompiledExpression& compiled, double x);
    static EvalResult EvaluateAnyRoute(Engine* engine, const CompiledExpression* form, double x);
    // EvaluateCompiled for a form that runs through the bulk plan's passes at one point.
    [[gnu::noinline]] EvalResult EvaluateByPasses(const CompiledExpression& compiled, double x);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t codeVersion_ = 0;
};

// Values whose text reads back as exactly themselves without leaving the double range: for
// these a compiled form holding the value gives what the text with the value written in gives.
bool SubstitutesInSlot(double x);

// The text with every occurrence of `name` (case as written) replaced by "(", the standard
// text of `value`, and ")": the meaning of evaluating a text at a value. An empty name leaves
// the text as it is.
std::string SubstituteValue(std::string_view text, std::string_view name, double value);

}  // namespace qv::script
