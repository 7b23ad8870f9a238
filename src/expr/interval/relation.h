#pragma once

// A relation between x and y, typed as two sides in the function notation joined by one
// comparison ("x^2+y^2=4", "y<sin(x)", "x^2/4+y^2<=1"), compiled once and decided over boxes of
// the plane by evaluating left - right over ranges. A box is proven to hold no point of the
// relation, proven to lie wholly inside it (inequalities), or neither; at pixel size a sign
// change of a continuous difference proves that an equation's curve crosses the pixel.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/evaluator.h"
#include "expr/interval/interval.h"
#include "expr/interval/interval_machine.h"

namespace qv {

namespace script {
struct CompiledExpression;
}

enum class Comparison { Equal, Less, LessEqual, Greater, GreaterEqual };

struct RelationParts {
    std::string left;
    std::string right;
    Comparison comparison = Comparison::Equal;
};

// The two sides and the comparison between them; nullopt unless the text holds exactly one
// comparison ("=", "<", ">", "<=", ">=") outside parentheses, with text on both sides.
std::optional<RelationParts> SplitRelation(std::string_view text);

// What a box of the plane holds of the relation.
enum class BoxVerdict { None, All, Some };

// What a pixel shows: nothing, the tint of a region proven true, the curve or boundary, or a
// pixel that could not be decided (drawn like the curve, so nothing is missed).
enum class PixelVerdict { Empty, Inside, Curve, Undecided };

class CompiledRelation {
public:
    CompiledRelation() = default;
    // Compiled in an engine of its own, where y is a script function the ranges stand in for;
    // the parameters' values are written into the text.
    explicit CompiledRelation(std::string_view text, const std::vector<Parameter>& parameters = {});

    bool empty() const { return empty_; }
    // 0, or the error number that stops the relation: a text without exactly one comparison, or
    // a side that is not a sound expression.
    int syntaxError() const { return syntaxError_; }
    Comparison comparison() const { return comparison_; }
    bool inequality() const { return comparison_ != Comparison::Equal; }

    // left - right over the box.
    interval::Enclosure Difference(interval::Interval x, interval::Interval y);
    BoxVerdict Test(interval::Interval x, interval::Interval y);
    // The verdict on one pixel, the box x × y: Test, then points inside it that prove the curve
    // passes (a sign change of a continuous difference) or that part of it is true.
    PixelVerdict Classify(interval::Interval x, interval::Interval y);

private:
    BoxVerdict VerdictOf(const interval::Enclosure& difference) const;
    // 1: the comparison is proven true at the point, -1: proven false, 0: neither; `sign` gets
    // the proven sign of the difference there (0 when unknown).
    int HoldsAt(double x, double y, int& sign);

    bool empty_ = true;
    int syntaxError_ = 0;
    Comparison comparison_ = Comparison::Equal;
    std::unique_ptr<Evaluator> engine_;
    std::shared_ptr<const script::CompiledExpression> difference_;
    int yFunction_ = -1;
    std::unique_ptr<interval::IntervalMachine> machine_;
};

}  // namespace qv
