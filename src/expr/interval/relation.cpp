/*
 * Decides a typed relation over boxes of the plane by compiling left minus right once and
 * evaluating it over ranges with the interval machine. SplitRelation cuts the text at its one
 * top-level comparison. The constructor then installs the script functions that stand for y,
 * translates both sides and compiles their difference in an engine of its own. Difference runs the
 * machine over a box, VerdictOf reads the enclosure's domain and bounds against the comparison,
 * and Classify adds point tests when the whole box stays undecided. A relation with no text or an
 * error always gets Some from Test, never a proof.
 */
#include "expr/interval/relation.h"

#include <array>

#include "expr/parameters.h"
#include "expr/script/engine.h"
#include "expr/script/errors.h"
#include "expr/script/expression_cache.h"
#include "expr/script/function_table.h"
#include "expr/translator.h"

namespace qv {

using interval::Enclosure;
using interval::Interval;

namespace {

// The second variable: a call the interval machine answers with y's range. Calling a second
// function keeps it from being compiled in place, where it would fold to a constant. Its name
// holds an "e", so no function text can reach it.
constexpr std::string_view kSecondVariable = "relyvalue";
constexpr std::string_view kSecondVariableSource =
    "Function relyvalue()\r\nrelyvalue = relyvalue2()\r\nEnd Function\r\n"
    "Function relyvalue2()\r\nrelyvalue2 = 0\r\nEnd Function";

// A side in the notation of a rectangular slot, with y a second variable: it takes part in the
// product rules as x does ("2y", "xy", "ysin(x)"). No function name holds a "y", so every "y"
// left after translation is the variable.
std::string TranslateSide(std::string_view side, const std::vector<Parameter>& parameters) {
    const std::string translated =
        WithLeadingZero(TranslateWithValues(InsertProductsAround(side, "y"), PlotMode::Rectangular, parameters));
    std::string out;
    // Each remaining "y" becomes a call to the second variable, so "2y" reaches the engine with
    // relyvalue() in place of y.
    for (const char c : translated) {
        if (c == 'y') {
            out.append(kSecondVariable);
            out += "()";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<RelationParts> SplitRelation(std::string_view text) {
    int depth = 0;
    std::size_t at = std::string_view::npos, length = 0;
    Comparison comparison = Comparison::Equal;
    // Comparison signs inside parentheses are skipped through depth, so only a top-level sign
    // splits the text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth != 0 || (c != '<' && c != '>' && c != '=')) continue;
        if (at != std::string_view::npos) return std::nullopt;  // a second comparison
        at = i;
        length = 1;
        // "<=" and ">=" take two characters, with i stepped past the "=". A "==" or "=<" leaves
        // its second sign to be seen as a second comparison, which rejects the text.
        const bool orEqual = i + 1 < text.size() && text[i + 1] == '=';
        if (c == '<') comparison = orEqual ? Comparison::LessEqual : Comparison::Less;
        if (c == '>') comparison = orEqual ? Comparison::GreaterEqual : Comparison::Greater;
        if (c != '=' && orEqual) {
            length = 2;
            ++i;
        }
    }
    if (at == std::string_view::npos) return std::nullopt;
    // For "x^2+y^2<=4", at is the index of "<" and length is 2, giving left "x^2+y^2" and right
    // "4".
    RelationParts parts{std::string(text.substr(0, at)), std::string(text.substr(at + length)), comparison};
    const auto blank = [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; };
    if (blank(parts.left) || blank(parts.right)) return std::nullopt;
    return parts;
}

CompiledRelation::CompiledRelation(std::string_view text, const std::vector<Parameter>& parameters) {
    // An empty text leaves empty_ true and nothing compiled, so every verdict stays undecided.
    if (text.empty()) return;
    empty_ = false;
    const std::optional<RelationParts> parts = SplitRelation(text);
    if (!parts) {
        syntaxError_ = script::kExpectedEquals;
        return;
    }
    comparison_ = parts->comparison;
    engine_ = std::make_unique<Evaluator>();
    script::Engine& engine = engine_->engine();
    // The y functions must be defined before the difference is compiled, because the translated
    // sides call relyvalue().
    if (const int e = engine.AddCode(kSecondVariableSource)) {
        syntaxError_ = e;
        return;
    }
    difference_ = engine.CompileWithX("(" + TranslateSide(parts->left, parameters) + ")-(" +
                                      TranslateSide(parts->right, parameters) + ")");
    if (!difference_) {
        syntaxError_ = script::kOutOfMemory;
        return;
    }
    // A parse error of either side is kept here, and Difference then answers without running the
    // machine.
    syntaxError_ = difference_->parsed.error;
    yFunction_ = engine.Functions().FindDefined(kSecondVariable);
    machine_ = std::make_unique<interval::IntervalMachine>(engine.Functions());
}

Enclosure CompiledRelation::Difference(Interval x, Interval y) {
    if (!machine_ || syntaxError_) return {};
    return machine_->Run(*difference_, x, y, yFunction_, false);
}

BoxVerdict CompiledRelation::Test(Interval x, Interval y) { return VerdictOf(Difference(x, y)); }

BoxVerdict CompiledRelation::VerdictOf(const Enclosure& d) const {
    // Without a compiled difference nothing is proven, so Some keeps the box from being drawn as
    // empty or inside.
    if (d.syntaxError || empty_) return BoxVerdict::Some;
    if (d.domain == interval::Domain::Nowhere) return BoxVerdict::None;
    const Interval v = d.value;
    const bool everywhere = d.domain == interval::Domain::Everywhere;
    switch (comparison_) {
        case Comparison::Equal:
            // An equation can only be ruled out. For example, a range of [0.5, 2] excludes 0, so
            // it gives None.
            return v.lo <= 0 && v.hi >= 0 ? BoxVerdict::Some : BoxVerdict::None;
        case Comparison::Less:
            // For "<", the range [-3, -1] defined everywhere gives All, and [-1, 2] gives Some.
            // All also needs the whole box defined.
            if (v.lo >= 0) return BoxVerdict::None;
            return everywhere && v.hi < 0 ? BoxVerdict::All : BoxVerdict::Some;
        case Comparison::LessEqual:
            if (v.lo > 0) return BoxVerdict::None;
            return everywhere && v.hi <= 0 ? BoxVerdict::All : BoxVerdict::Some;
        case Comparison::Greater:
            if (v.hi <= 0) return BoxVerdict::None;
            return everywhere && v.lo > 0 ? BoxVerdict::All : BoxVerdict::Some;
        case Comparison::GreaterEqual:
            if (v.hi < 0) return BoxVerdict::None;
            return everywhere && v.lo >= 0 ? BoxVerdict::All : BoxVerdict::Some;
    }
    return BoxVerdict::Some;
}

int CompiledRelation::HoldsAt(double x, double y, int& sign) {
    sign = 0;
    const Enclosure d = Difference(Interval::Point(x), Interval::Point(y));
    // A point with no value fails the relation; a value defined only in part proves nothing.
    if (!d.everywhere()) return d.nowhere() ? -1 : 0;
    if (d.value.lo > 0) sign = 1;
    if (d.value.hi < 0) sign = -1;
    switch (comparison_) {
        case Comparison::Equal:
            // An equation is never proven true at a point, only false when the difference is clear
            // of 0.
            return sign != 0 ? -1 : 0;
        case Comparison::Less:
        case Comparison::LessEqual:
            return -sign;  // left - right below 0 holds
        case Comparison::Greater:
        case Comparison::GreaterEqual:
            return sign;
    }
    return 0;
}

PixelVerdict CompiledRelation::Classify(Interval x, Interval y) {
    const Enclosure whole = Difference(x, y);
    switch (VerdictOf(whole)) {
        case BoxVerdict::None:
            return PixelVerdict::Empty;
        case BoxVerdict::All:
            return PixelVerdict::Inside;
        case BoxVerdict::Some:
            break;
    }
    // The four corners and the centre are sampled only when the whole box test is undecided.
    const std::array<std::array<double, 2>, 5> points{
        {{x.lo, y.lo}, {x.hi, y.lo}, {x.lo, y.hi}, {x.hi, y.hi}, {0.5 * (x.lo + x.hi), 0.5 * (y.lo + y.hi)}}};
    bool negative = false, positive = false, holds = false;
    for (const auto& p : points) {
        int sign = 0;
        holds = HoldsAt(p[0], p[1], sign) > 0 || holds;
        negative = negative || sign < 0;
        positive = positive || sign > 0;
    }
    // For an inequality, one point proven true shows part of the pixel holds; opposite signs alone
    // prove nothing.
    if (inequality()) return holds ? PixelVerdict::Curve : PixelVerdict::Undecided;
    // Between two points of opposite sign a continuous difference is zero somewhere.
    const bool crosses = whole.everywhere() && whole.continuous && negative && positive;
    return crosses ? PixelVerdict::Curve : PixelVerdict::Undecided;
}

}  // namespace qv
