#include "expr/script/engine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>

#include "expr/number_text.h"
#include "expr/script/bulk_machine.h"
#include "expr/script/errors.h"
#include "expr/script/expression_cache.h"
#include "expr/script/function_table.h"
#include "expr/script/machine.h"
#include "expr/script/parser.h"
#include "expr/vector_state.h"

namespace qv::script {
namespace {

constexpr EvalResult Failure(int error) { return {0.0, static_cast<std::int16_t>(error)}; }

// SubstitutesInSlot for a whole block of lanes whose sums are clean (so every x is finite and
// below 2^1023, under the top of the range): only values too close to 0 are left to find. The
// count is kept as a double, so that the loop is vector code.
bool CleanLanesSubstituteInSlot(const double* lanes) {
    double outside = 0;
    for (std::size_t i = 0; i < BulkMachine::kLanes; ++i) {
        const double m = std::fabs(lanes[i]);
        outside += ((m < 1e-290) & (m != 0)) ? 1.0 : 0.0;
    }
    return outside == 0;
}

// The lanes' values as results without error: written as pairs of doubles (the value, then
// zero bytes for the error and the padding), two pairs at a time where SSE2 is there.
static_assert(sizeof(EvalResult) == 2 * sizeof(double) && offsetof(EvalResult, error) == sizeof(double));
void WriteValues(const double* __restrict values, EvalResult* to, std::size_t count) {
    std::size_t i = 0;
#ifdef __SSE2__
    // Two values at a time, each beside a zero: the compiler does not find this on its own.
    auto* out = reinterpret_cast<unsigned char*>(to);
    const __m128d zero = _mm_setzero_pd();
    for (; i + 2 <= count; i += 2) {
        const __m128d v = _mm_loadu_pd(values + i);
        _mm_storeu_pd(reinterpret_cast<double*>(out + 16 * i), _mm_unpacklo_pd(v, zero));
        _mm_storeu_pd(reinterpret_cast<double*>(out + 16 * i + 16), _mm_unpackhi_pd(v, zero));
    }
#endif
    for (; i < count; ++i) {
        const double pair[2] = {values[i], 0.0};
        std::memcpy(static_cast<void*>(to + i), pair, sizeof pair);
    }
}

// Running out of memory is an error number like any other.
template <class F>
EvalResult Guarded(F&& evaluate) {
    try {
        return evaluate();
    } catch (const std::bad_alloc&) {
        return Failure(kOutOfMemory);
    }
}

}  // namespace

bool SubstitutesInSlot(double x) {
    const double m = std::fabs(x);
    return m == 0 || (m >= 1e-290 && m <= 1e308);
}

std::string SubstituteValue(std::string_view text, std::string_view name, double value) {
    if (name.empty()) return std::string(text);
    const std::string literal = "(" + StandardText(value) + ")";
    std::string out;
    out.reserve(text.size() + literal.size());
    std::size_t start = 0;
    for (auto hit = text.find(name); hit != std::string_view::npos; hit = text.find(name, start)) {
        out.append(text, start, hit - start);
        out += literal;
        start = hit + name.size();
    }
    out.append(text, start);
    return out;
}

struct Engine::Impl {
    FunctionTable functions;
    ExpressionCache cache{&Engine::EvaluateAnyRoute};
    Machine machine{functions};
    BulkMachine bulk;

    EvalResult Run(const CompiledExpression& c, double x) {
        if (c.parsed.error) return Failure(c.parsed.error);
        if (c.parsed.empty) return {};
        return machine.Run(c.program, c.numeric, x);
    }

    EvalResult EvaluateText(std::string_view text) { return Run(cache.Get(text, false, functions), 0.0); }

    // A text compiled for x, at x: at once on numbers, or as the text with x substituted where
    // the compiled form cannot stand for it.
    EvalResult RunWithX(const CompiledExpression& c, std::string_view text, double x) {
        if (c.direct) return machine.RunNumeric(c.program, x);
        if (c.xInQuote || c.textOnly) return EvaluateText(SubstituteValue(text, "x", x));
        if (x < 0 && c.parsed.negativeOverflowToken < c.parsed.errorToken) return Failure(kOutOfStack);
        return Run(c, x);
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
        ++codeVersion_;
        return 0;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

EvalResult Engine::Evaluate(std::string_view expression) {
    return Guarded([&] { return impl_->EvaluateText(expression); });
}

// A plot evaluates one text at many points: the last compiled form runs at once, with no
// frame of its own here, so the machine's run is the only call.
EvalResult Engine::EvaluateWithX(std::string_view expression, double x) {
    const CompiledExpression* last = impl_->cache.Last(true, expression);
    if (last && last->direct && SubstitutesInSlot(x)) [[likely]]
        return impl_->machine.RunNumeric(last->program, x);
    return EvaluateWithXAnew(expression, x, last);
}

EvalResult Engine::EvaluateWithXAnew(std::string_view expression, double x, const CompiledExpression* last) {
    return Guarded([&] {
        if (!SubstitutesInSlot(x)) return impl_->EvaluateText(SubstituteValue(expression, "x", x));
        const CompiledExpression& c = last ? *last : impl_->cache.Find(expression, true, impl_->functions);
        return impl_->RunWithX(c, expression, x);
    });
}

std::size_t Engine::CompileCount() const { return impl_->cache.compileCount(); }

// The machine's stack is sized for the form here, so that its runs need not check it.
std::shared_ptr<const CompiledExpression> Engine::CompileWithX(std::string_view expression) {
    try {
        auto form = impl_->cache.Share(expression, true, impl_->functions);
        impl_->machine.Prepare(form->program);
        return form;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::shared_ptr<const CompiledExpression> Engine::CompileWithParameters(std::string_view expression) {
    try {
        return impl_->cache.ShareWithParameters(expression, impl_->functions);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The form's machine code, which goes on in EvaluateAnyRoute where it cannot answer, or
// EvaluateAnyRoute itself.
EvalResult Engine::EvaluateCompiled(const CompiledExpression& compiled, double x) {
    return compiled.pointEntry(this, &compiled, x);
}

EvalResult Engine::EvaluateAnyRoute(Engine* engine, const CompiledExpression* form, double x) {
    return engine->EvaluateByRoute(*form, x);
}

// The route was decided when the form was compiled: a form that runs through its passes goes
// there at once; the others run as before on the machine.
EvalResult Engine::EvaluateByRoute(const CompiledExpression& compiled, double x) {
    if (compiled.route == OnePointRoute::Passes) [[likely]]
        return EvaluateByPasses(compiled, x);
    if (compiled.route == OnePointRoute::Prepared && SubstitutesInSlot(x)) [[likely]]
        return impl_->machine.RunPrepared(compiled.program, x);
    if (compiled.route == OnePointRoute::Direct && SubstitutesInSlot(x))
        return impl_->machine.RunNumeric(compiled.program, x);
    return EvaluateWithXAnew(compiled.text, x, &compiled);
}

// The machine answers where the passes cannot vouch for the value: it tells which error comes
// first.
EvalResult Engine::EvaluateByPasses(const CompiledExpression& compiled, double x) {
    if (!SubstitutesInSlot(x)) [[unlikely]]
        return EvaluateWithXAnew(compiled.text, x, &compiled);
    const double value = BulkMachine::RunPoint(compiled.bulkPlan, x);
    if (value == value) [[likely]]
        return {value, 0};
    return impl_->machine.RunNumeric(compiled.program, x);
}

// Blocks too short to pay for a whole block of lanes run point by point; so does a block the
// lanes cannot run, and each lane that met an error, a non-finite result or an x the compiled
// form cannot stand for. The rest take the lanes' values.
void Engine::EvaluateCompiledBulk(const CompiledExpression& compiled, const double* x, EvalResult* out, std::size_t n) {
    constexpr std::size_t kLanes = BulkMachine::kLanes;
    constexpr std::size_t kShortest = 8;
    BulkMachine& bulk = impl_->bulk;
    ClearUpperVectorHalves();  // the lanes call the maths library: see expr/vector_state.h
    alignas(16) double lanes[kLanes];
    for (std::size_t start = 0; start < n; start += kLanes) {
        const std::size_t count = std::min(kLanes, n - start);
        const double* at = x + start;
        EvalResult* to = out + start;
        if (!compiled.bulk || count < kShortest) {
            for (std::size_t i = 0; i < count; ++i) to[i] = EvaluateCompiled(compiled, at[i]);
            continue;
        }
        // A short block fills its other lanes with its first value: they agree with it.
        const double* block = at;
        if (count < kLanes) {
            std::copy(at, at + count, lanes);
            std::fill(lanes + count, lanes + kLanes, at[0]);
            block = lanes;
        }
        if (const auto code = compiled.pointCode ? compiled.pointCode->lanes() : nullptr) {
            bulk.Run(code, block);
        } else if (!bulk.Run(compiled.program, compiled.bulkPlan, block)) {
            for (std::size_t i = 0; i < count; ++i) to[i] = EvaluateCompiled(compiled, at[i]);
            continue;
        }
        WriteValues(bulk.Values(), to, count);
        if (bulk.AllClean() && CleanLanesSubstituteInSlot(block)) continue;
        for (std::size_t i = 0; i < count; ++i) {
            if (!bulk.LaneClean(i) || !SubstitutesInSlot(at[i])) to[i] = EvaluateCompiled(compiled, at[i]);
        }
    }
}

const FunctionTable& Engine::Functions() const { return impl_->functions; }

}  // namespace qv::script
