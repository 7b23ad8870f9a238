#pragma once

// Our interpreter of the script language subset the program uses (case-insensitive names,
// True = -1, errors as numbers). Nothing thrown ever crosses this interface.

#include <cstddef>
#include <memory>
#include <string_view>

#include "expr/eval_result.h"

namespace qv::script {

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

    // Evaluates the expression as if every lower-case "x" in it had been replaced by "(",
    // the standard text of `x`, and ")". `x` must already be a value that its standard text
    // reads back as exactly (the caller rounds to 15 significant digits). Compiled forms are
    // cached by expression text, so repeated calls parse the text once.
    EvalResult EvaluateWithX(std::string_view expression, double x);

    // How many expression texts have been compiled so far (each cache miss counts once).
    std::size_t CompileCount() const;

private:
    // EvaluateWithX for any text but the last one run directly.
    [[gnu::noinline]] EvalResult EvaluateWithXAnew(std::string_view expression, double x);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv::script
