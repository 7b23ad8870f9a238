#include "expr/script/engine.h"

#include <cmath>
#include <new>
#include <string>

#include "expr/number_text.h"
#include "expr/script/errors.h"
#include "expr/script/expression_cache.h"
#include "expr/script/function_table.h"
#include "expr/script/machine.h"
#include "expr/script/parser.h"

namespace qv::script {
namespace {

constexpr EvalResult Failure(int error) { return {0.0, static_cast<std::int16_t>(error)}; }

// Values whose text reads back as exactly themselves without leaving the double range: for
// these the compiled form with x in a slot gives what the substituted text gives.
bool SubstitutesInSlot(double x) {
    const double m = std::fabs(x);
    return m == 0 || (m >= 1e-290 && m <= 1e308);
}

std::string SubstituteText(std::string_view expression, double x) {
    const std::string value = "(" + StandardText(x) + ")";
    std::string out;
    out.reserve(expression.size() + value.size());
    for (char c : expression) {
        if (c == 'x')
            out += value;
        else
            out += c;
    }
    return out;
}

}  // namespace

struct Engine::Impl {
    FunctionTable functions;
    ExpressionCache cache;
    Machine machine{functions};

    EvalResult Run(const CompiledExpression& c, double x) {
        if (c.parsed.error) return Failure(c.parsed.error);
        if (c.parsed.empty) return {};
        return machine.Run(c.program, c.numeric, x);
    }
};

Engine::Engine() : impl_(std::make_unique<Impl>()) {}
Engine::~Engine() = default;

int Engine::AddCode(std::string_view source) {
    try {
        std::vector<ParsedFunction> parsed;
        Parser parser(source, false, impl_->functions);
        if (int e = parser.ParseScript(parsed)) return e;
        for (auto& f : parsed) impl_->functions.Define(f.slot, std::move(f.program), std::move(f.body));
        impl_->functions.UpdateNumeric();
        impl_->cache.Clear();
        return 0;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

EvalResult Engine::Evaluate(std::string_view expression) {
    try {
        return impl_->Run(impl_->cache.Get(expression, false, impl_->functions), 0.0);
    } catch (const std::bad_alloc&) {
        return Failure(kOutOfMemory);
    }
}

// A plot evaluates one text at many points: the last compiled form runs at once, with no
// frame of its own here, so the machine's run is the only call.
EvalResult Engine::EvaluateWithX(std::string_view expression, double x) {
    if (const CompiledExpression* last = impl_->cache.Last(true, expression); last && last->direct && SubstitutesInSlot(x))
        [[likely]] return impl_->machine.RunNumeric(last->program, x);
    return EvaluateWithXAnew(expression, x);
}

EvalResult Engine::EvaluateWithXAnew(std::string_view expression, double x) {
    try {
        if (!SubstitutesInSlot(x)) return Evaluate(SubstituteText(expression, x));
        const CompiledExpression& c = impl_->cache.Get(expression, true, impl_->functions);
        if (c.direct) return impl_->machine.RunNumeric(c.program, x);
        if (c.hasQuote && expression.find('x') != std::string_view::npos)
            return Evaluate(SubstituteText(expression, x));
        if (x < 0 && c.parsed.negativeOverflowToken < c.parsed.errorToken) return Failure(kOutOfStack);
        return impl_->Run(c, x);
    } catch (const std::bad_alloc&) {
        return Failure(kOutOfMemory);
    }
}

std::size_t Engine::CompileCount() const { return impl_->cache.compileCount(); }

}  // namespace qv::script
