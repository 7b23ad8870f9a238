/*
 * Rewrites each PushParam operation of a copied form in place with its parameter's value. It then
 * uses those values to decide whether the form can still run by itself or must evaluate the text
 * with the values written in.
 */
#include "expr/script/parameter_binding.h"

#include <algorithm>
#include <cstddef>

#include "expr/number_text.h"
#include "expr/script/engine.h"

namespace qv::script {

std::shared_ptr<CompiledExpression> CopyForBinding(const CompiledExpression& unbound) {
    return std::make_shared<CompiledExpression>(unbound);
}

void BindParameters(CompiledExpression& form, const CompiledExpression& unbound, std::span<const double> values,
                    std::string text) {
    bool anyNegative = false;
    bool inSlots = true;
    for (Op& op : form.program.code) {
        if (op.code != OpCode::PushParam) continue;
        const auto at = static_cast<std::size_t>(op.a);
        // An index past the values given reads 0.
        const double v = at < values.size() ? RoundTo15Digits(values[at]) : 0.0;
        // "(0)" reads as +0 whatever the sign of the zero written.
        op.d = v == 0 ? 0.0 : v;
        anyNegative = anyNegative || op.d < 0;
        inSlots = inSlots && SubstitutesInSlot(op.d);
    }
    // A negative value is written as "(-v)", one level deeper. That counts only when a parameter
    // at the depth limit comes before errorToken.
    const bool tooDeep = anyNegative && unbound.parsed.negativeParameterOverflowToken < unbound.parsed.errorToken;
    form.text = std::move(text);
    form.textOnly = !inSlots || tooDeep;
    form.direct = unbound.direct && !form.textOnly;
    // Runs last, once text, textOnly and direct are all set.
    DecideRoute(form);
}

}  // namespace qv::script
