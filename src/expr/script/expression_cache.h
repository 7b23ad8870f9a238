#pragma once

// Compiled expressions kept by their text, one table for plain evaluation and one for
// evaluation with x substituted. A table that fills up is cleared; the last expression used
// in each table is found without hashing, as a plot evaluates one text many times in a row.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "expr/script/function_table.h"
#include "expr/script/parser.h"
#include "expr/script/program.h"

namespace qv::script {

struct CompiledExpression {
    std::string text;
    ParsedExpression parsed;
    Program program;
    bool numeric = false;
    bool hasQuote = false;  // a string or comment: "x" inside it is not the variable
    // Sound and numeric, with nothing that depends on the value of x but the value itself:
    // runs at once on the numeric evaluator.
    bool direct = false;
};

class ExpressionCache {
public:
    static constexpr std::size_t kCapacity = 256;

    const CompiledExpression& Get(std::string_view text, bool substituteX, FunctionTable& functions) {
        const CompiledExpression* last = last_[substituteX ? 1 : 0];
        return last && last->text == text ? *last : Find(text, substituteX, functions);
    }
    void Clear();
    std::size_t compileCount() const { return compileCount_; }

private:
    const CompiledExpression& Find(std::string_view text, bool substituteX, FunctionTable& functions);

    using Table = std::unordered_map<std::string, std::unique_ptr<CompiledExpression>>;
    std::array<Table, 2> tables_;
    std::array<const CompiledExpression*, 2> last_{};
    std::size_t compileCount_ = 0;
};

}  // namespace qv::script
