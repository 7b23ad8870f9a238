/*
 * Compiles expression texts into forms and keeps them in one table per compile mode, keyed by the
 * text. Every lookup goes through Entry, which finds the text in its mode's table or compiles it
 * on a miss, and records the result as that mode's last form. Find, Share and ShareWithParameters
 * only pick the mode and the kind of reference returned. A full table is emptied before the next
 * compile, and Clear empties all tables and forgets the last forms.
 */
#include "expr/script/expression_cache.h"

#include <climits>

#include "expr/script/bulk_machine.h"

namespace qv::script {
namespace {

std::unique_ptr<CompiledExpression> Compile(std::string_view text, CompileMode mode, FunctionTable& functions,
                                            PointCode::Entry otherwise) {
    const bool substituteX = mode != CompileMode::Plain;
    auto c = std::make_unique<CompiledExpression>();
    c->text = std::string(text);
    // Set whenever the text holds a quote character and an 'x' anywhere, even when the x lies
    // outside the quotes.
    c->xInQuote = substituteX && text.find_first_of("\"'") != std::string_view::npos &&
                  text.find('x') != std::string_view::npos;
    Parser parser(text, substituteX, functions, mode == CompileMode::WithParameters);
    c->parsed = parser.ParseExpression(c->program);
    c->numeric = functions.RunsNumeric(c->program);
    // Direct only when the parser left negativeOverflowToken at INT_MAX as well.
    c->direct = c->numeric && !c->parsed.error && !c->parsed.empty && !c->xInQuote &&
                c->parsed.negativeOverflowToken == INT_MAX;
    c->runsInLanes = c->numeric && !c->parsed.error && !c->parsed.empty && BulkMachine::Supports(c->program);
    if (c->runsInLanes) c->bulkPlan = BulkMachine::Plan(c->program);
    // Only a form evaluated at many values of x gets machine code: a text evaluated as it
    // stands runs once.
    if (substituteX && c->bulkPlan.points) {
        // A plan with points gets code built from the plan; otherwise a direct form gets code
        // built from the program.
        c->pointCode = PointCode::Make(c->bulkPlan, otherwise);
    } else if (substituteX && c->direct) {
        c->pointCode = PointCode::Make(c->program, otherwise);
    }
    c->otherwise = otherwise;
    // Runs last, because the entry it picks depends on both pointCode and otherwise being set.
    DecideRoute(*c);
    return c;
}

}  // namespace

ExpressionCache::Table::iterator ExpressionCache::Entry(std::string_view text, CompileMode mode,
                                                        FunctionTable& functions) {
    const auto index = static_cast<std::size_t>(mode);
    Table& table = tables_[index];
    std::string key(text);
    auto it = table.find(key);
    if (it == table.end()) {
        // last_ for this mode is reassigned below, so it never points into the cleared entries.
        if (table.size() >= kCapacity) table.clear();
        ++compileCount_;
        it = table.emplace(std::move(key), Compile(text, mode, functions, otherwise_)).first;
    }
    // Last only reads slots 0 and 1, so a WithParameters form is never found through it.
    last_[index] = it->second.get();
    return it;
}

const CompiledExpression& ExpressionCache::Find(std::string_view text, bool substituteX, FunctionTable& functions) {
    return *Entry(text, substituteX ? CompileMode::WithX : CompileMode::Plain, functions)->second;
}

std::shared_ptr<const CompiledExpression> ExpressionCache::Share(std::string_view text, bool substituteX,
                                                                 FunctionTable& functions) {
    return Entry(text, substituteX ? CompileMode::WithX : CompileMode::Plain, functions)->second;
}

std::shared_ptr<const CompiledExpression> ExpressionCache::ShareWithParameters(std::string_view text,
                                                                               FunctionTable& functions) {
    return Entry(text, CompileMode::WithParameters, functions)->second;
}

void ExpressionCache::Clear() {
    for (auto& t : tables_) t.clear();
    last_ = {};
}

}  // namespace qv::script
