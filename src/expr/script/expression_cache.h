#pragma once

// Compiled expressions kept by their text, one table for plain evaluation, one for evaluation
// with x substituted and one for function texts with named parameters as well. A table that
// fills up is cleared; the last expression used in each table is found without hashing, as a
// plot evaluates one text many times in a row.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "expr/script/bulk_machine.h"
#include "expr/script/function_table.h"
#include "expr/script/parser.h"
#include "expr/script/point_code.h"
#include "expr/script/program.h"

namespace qv::script {

// How a compiled form runs at one value of x that it can stand for, decided once when it is
// compiled: through the bulk plan's passes, on the machine's stack sized beforehand, on the
// machine, or as its text.
enum class OnePointRoute : std::uint8_t { Passes, Prepared, Direct, Text };

struct CompiledExpression {
    std::string text;
    ParsedExpression parsed;
    Program program;
    bool numeric = false;
    // An "x" in a string or a comment, where the compiled form cannot stand for the value:
    // only the text with the value substituted has the meaning.
    bool xInQuote = false;
    // Only the text (with every value written in) has the meaning: a parameter's value that
    // cannot stand in the program as it stands in the text.
    bool textOnly = false;
    // Sound and numeric, with nothing that depends on the value of x but the value itself:
    // runs at once on the numeric evaluator.
    bool direct = false;
    // Made only of operations the bulk machine runs a block of values at a time.
    bool runsInLanes = false;
    // Direct, and runs in lanes.
    bool bulk = false;
    // The bulk machine's passes over the program, planned with it.
    BulkPlan bulkPlan;
    // Direct, with no frame slot to clear before a run: runs on a stack sized beforehand.
    bool prepared = false;
    OnePointRoute route = OnePointRoute::Text;
    // The one-point run as machine code: the plan's, or the program's where it has jumps.
    std::shared_ptr<const PointCode> pointCode;
    // What answers at one point: the machine code while the route is the passes or the
    // prepared machine (values bound in place may change the route, never the program), else
    // the engine's general route.
    PointCode::Entry otherwise = nullptr;
    PointCode::Entry pointEntry = nullptr;
};

// Sets the flags that follow from `direct` (and the plan), and the route of a one-point run:
// when the form is compiled, and again whenever `direct` changes (values bound into it).
inline void DecideRoute(CompiledExpression& c) {
    c.bulk = c.runsInLanes && c.direct;
    c.prepared = c.direct && c.program.clearSlots.empty();
    c.route = !c.direct                     ? OnePointRoute::Text
              : c.bulk && c.bulkPlan.points ? OnePointRoute::Passes
              : c.prepared                  ? OnePointRoute::Prepared
                                            : OnePointRoute::Direct;
    const bool coded = c.route == OnePointRoute::Passes || c.route == OnePointRoute::Prepared;
    c.pointEntry = coded && c.pointCode ? c.pointCode->entry() : c.otherwise;
}

// Equality of two texts of the same length below 8: two overlapping 4-byte words, or bytes
// (a library call would cost more than the comparison).
inline bool SameShortText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n >= 4) {
        const auto word = [](std::string_view t, std::size_t at) {
            std::uint32_t w = 0;
            std::memcpy(&w, t.data() + at, 4);
            return w;
        };
        return word(a, 0) == word(b, 0) && word(a, n - 4) == word(b, n - 4);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Equality of two texts word by word: expression texts are short, and comparing them is most
// of the cost of finding the last expression again.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const auto word = [](std::string_view t, std::size_t at) {
        std::uint64_t w = 0;
        std::memcpy(&w, t.data() + at, 8);
        return w;
    };
    if (n < 8) return SameShortText(a, b);
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (word(a, i) != word(b, i)) return false;
    return word(a, n - 8) == word(b, n - 8);  // the last eight bytes, overlapping the loop's
}

// What a text is compiled for: as it stands, at a value of x, or at x with named parameters.
enum class CompileMode : std::uint8_t { Plain, WithX, WithParameters };

class ExpressionCache {
public:
    static constexpr std::size_t kCapacity = 256;

    // `otherwise` is the engine's general route: it answers at one point where a form has no
    // machine code, or where its machine code cannot vouch for a value (PointCode::Make).
    explicit ExpressionCache(PointCode::Entry otherwise) : otherwise_(otherwise) {}

    // The compiled form of the text, compiled now if it is in neither place below.
    const CompiledExpression& Get(std::string_view text, bool substituteX, FunctionTable& functions) {
        const CompiledExpression* last = Last(substituteX, text);
        return last ? *last : Find(text, substituteX, functions);
    }
    // The expression used last in that table when it has this text, else nullptr.
    const CompiledExpression* Last(bool substituteX, std::string_view text) const {
        const CompiledExpression* last = last_[substituteX ? 1 : 0];
        return last && SameText(last->text, text) ? last : nullptr;
    }
    // The compiled form of the text, from the table or compiled now; for a text known not to
    // be the last one.
    const CompiledExpression& Find(std::string_view text, bool substituteX, FunctionTable& functions);
    // The same form, kept alive for whoever holds it after the table is cleared.
    std::shared_ptr<const CompiledExpression> Share(std::string_view text, bool substituteX, FunctionTable& functions);
    // A form whose named parameters are PushParam operations (not shared with the others).
    std::shared_ptr<const CompiledExpression> ShareWithParameters(std::string_view text, FunctionTable& functions);
    void Clear();
    std::size_t compileCount() const { return compileCount_; }

private:
    using Table = std::unordered_map<std::string, std::shared_ptr<const CompiledExpression>>;

    // The table's entry for the text, compiled now if it has none; it becomes the last one.
    Table::iterator Entry(std::string_view text, CompileMode mode, FunctionTable& functions);
    std::array<Table, 3> tables_;
    std::array<const CompiledExpression*, 3> last_{};
    std::size_t compileCount_ = 0;
    PointCode::Entry otherwise_;
};

}  // namespace qv::script
