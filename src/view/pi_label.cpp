/*
 * Turns an axis unit written with pi into a fraction from a fixed table, then writes each tick
 * label as a reduced numerator, a stamped pi glyph and an optional "/q" denominator.
 * PiUnitFraction is read once per unit text. LayOutPiTickLabel does the arithmetic and measuring
 * with the surface's text widths, and DrawPiTickLabel only places the pieces. The five-argument
 * DrawPiTickLabel joins the two and picks the x-axis centring.
 */
#include "view/pi_label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "expr/translator.h"
#include "view/axis_number.h"
#include "view/glyphs.h"

namespace qv {

namespace {

// The factors a unit may have; the match in PiUnitFraction is an exact double comparison against d
// / e, so a factor such as 0.34 finds nothing.
constexpr std::array<PiFraction, 20> kPiFractions{{
    {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
    {1, 2}, {3, 2}, {5, 2},
    {1, 3}, {2, 3}, {4, 3}, {5, 3},
    {1, 4}, {3, 4}, {5, 4}, {7, 4},
    {1, 6}, {5, 6}, {7, 6}, {11, 6},
}};

// Space the glyph takes between numerator and denominator: 8 pixels of glyph and one blank.
constexpr int kGlyphAdvance = 9;
// The glyph sits on the x-height of the label's text.
constexpr int kGlyphTop = 4;

// Print writes at the surface's current position, so the position is set first.
void PrintAt(Surface& axes, double x, double y, std::string_view text) {
    axes.currentX = x;
    axes.currentY = y;
    axes.Print(text);
}

}  // namespace

std::optional<PiFraction> PiUnitFraction(std::string_view unitText, Evaluator& evaluator) {
    // Only the first "pi" is read as 1, and the rest of the text becomes the factor: a text
    // reading 3*pi/2 becomes 3*1/2, which is 1.5 and matches {3, 2}.
    std::string t = InsertAdjacencyProducts(InsertProductsAround(unitText, "pi"));
    const auto pi = t.find("pi");
    if (pi == std::string::npos) return std::nullopt;
    t.replace(pi, 2, "1");
    const double factor = evaluator.EvaluateNumber(t);
    for (const auto& fraction : kPiFractions) {
        if (factor == static_cast<double>(fraction.d) / fraction.e) return fraction;
    }
    return std::nullopt;
}

std::optional<PiTickLabel> LayOutPiTickLabel(const Surface& axes, double k, PiFraction unit) {
    const double numerator = unit.d * k;
    // Written negated so that a NaN product also fails the range test.
    if (!(numerator >= INT16_MIN && numerator <= INT16_MAX)) return std::nullopt;
    const auto f = static_cast<std::int16_t>(numerator);
    PiTickLabel label;
    if (f == 0) {
        label.blank = true;
        return label;
    }
    // Reduces f / e to lowest terms: with unit {1, 2}, tick 4 gives f = 4, g = 2, so h = 2, q = 1
    // and the label is "2" and pi; tick 3 gives "3", pi, "/2"; tick -2 gives "-" and pi.
    const std::int32_t g = std::abs(Gcd(f, unit.e));
    const std::int32_t h = f / g, q = unit.e / g;
    label.numerator = h == 1 ? "" : h == -1 ? "-" : std::to_string(h);
    label.denominator = q == 1 ? "" : "/" + std::to_string(q);
    label.numeratorWidth = axes.TextWidth(label.numerator);
    const int denominatorWidth = axes.TextWidth(label.denominator);
    // Half of numerator, glyph advance and denominator, rounded half to even: widths 6, 9 and 12
    // give 13.5, then 14.
    label.centreOffset =
        static_cast<int>(RoundHalfEven((label.numeratorWidth + kGlyphAdvance + denominatorWidth) / 2.0));
    label.width = label.numeratorWidth + (q == 1 ? kPiGlyphWidth : kGlyphAdvance + denominatorWidth);
    // Tall enough for a digit and for the glyph set kGlyphTop below the label's top.
    label.height = std::max(axes.TextHeight("0"), kGlyphTop + kPiGlyphHeight);
    return label;
}

void DrawPiTickLabel(Surface& axes, const PiTickLabel& label, int left, int top) {
    if (label.blank) return;
    PrintAt(axes, left, top, label.numerator);
    axes.StampGlyph(Glyph::Pi, left + label.numeratorWidth, top + kGlyphTop);
    // A whole multiple has an empty denominator and draws only numerator and glyph.
    if (!label.denominator.empty()) PrintAt(axes, left + label.numeratorWidth + kGlyphAdvance, top, label.denominator);
}

bool DrawPiTickLabel(Surface& axes, int px, int py, double k, PiFraction unit, bool onXAxis) {
    const std::optional<PiTickLabel> label = LayOutPiTickLabel(axes, k, unit);
    if (!label) return false;
    // Only x-axis labels move left to sit centred under their tick; y-axis labels start at px.
    DrawPiTickLabel(axes, *label, onXAxis ? px - label->centreOffset : px, py);
    return true;
}

}  // namespace qv
