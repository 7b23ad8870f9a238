/*
 * Tests the axis tick labels that are drawn as multiples of pi. DrawPiLabel runs the same two
 * steps as the axes: it parses the unit text into a fraction, then draws the tick whose index is
 * the value divided by the unit. ExpectedLabel builds the reference picture by hand: numerator,
 * then the pi glyph, then denominator. Each test compares surfaces pixel for pixel, or checks that
 * every pixel is still white.
 */
#include <gtest/gtest.h>

#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "surface_test_util.h"
#include "view/bitblt.h"
#include "view/glyphs.h"
#include "view/pi_label.h"
#include "view/surface_stack.h"

namespace qv {
namespace {

constexpr double kPi = 3.14159265358979;

// Both steps as the axes take them for the tick at value v of a unit typed as unitText: true
// when the tick was handled as a pi label, false when the numeric label is due.
bool DrawPiLabel(Surface& axes, Evaluator& evaluator, int px, int py, double v, double unit, std::string_view unitText,
                 bool onXAxis) {
    const auto fraction = PiUnitFraction(unitText, evaluator);
    if (!fraction) return false;
    // The tick index is v / unit rounded, so a slightly short kPi still lands on a whole number: 3
    // * (pi/2) / (pi/2) gives 3.
    return DrawPiTickLabel(axes, px, py, RoundHalfEven(v / unit), *fraction, onXAxis);
}

// The label as it must look: numerator, the glyph 9 pixels wide, denominator, the whole centred
// on px on the x axis and starting at px on the y axis.
QImage ExpectedLabel(const SurfaceStack& s, int px, int py, const std::string& top, const std::string& bottom,
                     bool onXAxis) {
    Canvas c(s.picAxes.Width(), s.picAxes.Height());
    const int topWidth = c.TextWidth(top);
    // On the x axis the label is shifted left by half its width, rounded half to even. Text widths
    // 6 and 12 give (6 + 9 + 12) / 2 = 13.5, which rounds to 14.
    const int m = onXAxis ? static_cast<int>(RoundHalfEven((topWidth + 9 + c.TextWidth(bottom)) / 2.0)) : 0;
    c.currentX = px - m;
    c.currentY = py;
    c.Print(top);
    Canvas pi;
    DrawGlyph(pi, Glyph::Pi);
    // The 8 x 7 glyph is blitted twice, first MergePaint then SrcAnd, 4 rows below the text top.
    BitBlt(c, px + topWidth - m, py + 4, 8, 7, pi, 0, 0, RasterOp::MergePaint);
    BitBlt(c, px + topWidth - m, py + 4, 8, 7, pi, 0, 0, RasterOp::SrcAnd);
    // The denominator starts 9 pixels after the numerator, one pixel past the glyph's width.
    c.currentX = px + topWidth + 9 - m;
    c.currentY = py;
    c.Print(bottom);
    return c.Image().copy();
}

class PiLabelTest : public ::testing::Test {
protected:
    SurfaceStack s{200, 60};
    Evaluator evaluator;
};

TEST_F(PiLabelTest, TicksAreWrittenInLowestTerms) {
    struct Case { const char* unitText; double unit; int k; const char* top; const char* bottom; };
    // Labels appear in lowest terms: 4 * pi/2 shows as "2", a coefficient of 1 is left out, and -1
    // becomes "-".
    const Case cases[] = {
        {"pi/2", kPi / 2, 1, "", "/2"},
        {"pi/2", kPi / 2, -1, "-", "/2"},
        {"pi/2", kPi / 2, 2, "", ""},
        {"pi/2", kPi / 2, -2, "-", ""},
        {"pi/2", kPi / 2, 3, "3", "/2"},
        {"pi/2", kPi / 2, 4, "2", ""},
        {"2pi", 2 * kPi, 1, "2", ""},
        {"2pi", 2 * kPi, 2, "4", ""},
        {"pi", kPi, -3, "-3", ""},
        {"3pi/4", 3 * kPi / 4, 2, "3", "/2"},
        {"5pi/6", 5 * kPi / 6, 3, "5", "/2"},
        {"pi/3", kPi / 3, 7, "7", "/3"},
    };
    for (const auto& k : cases) {
        for (const bool onXAxis : {true, false}) {
            // Clearing before each case leaves exactly one label to compare.
            s.picAxes.Cls();
            EXPECT_TRUE(DrawPiLabel(s.picAxes, evaluator, 100, 20, k.k * k.unit, k.unit, k.unitText, onXAxis));
            EXPECT_EQ(s.picAxes.Image(), ExpectedLabel(s, 100, 20, k.top, k.bottom, onXAxis))
                << k.unitText << " tick " << k.k << (onXAxis ? " on x" : " on y");
        }
    }
}

TEST_F(PiLabelTest, ZeroTickIsHandledAndBlank) {
    EXPECT_TRUE(DrawPiLabel(s.picAxes, evaluator, 100, 20, 0, kPi / 2, "pi/2", true));
    // 200 * 60 white pixels means the whole surface is blank.
    EXPECT_EQ(test::CountPixels(s.picAxes, 0xFFFFFF), 200 * 60);
}

TEST_F(PiLabelTest, UnitsThatAreNoRecognisedMultipleOfPiAreLeftToTheCaller) {
    for (const char* text : {"pi/5", "1", "0.5", "", "6pi", "2"}) {
        EXPECT_FALSE(DrawPiLabel(s.picAxes, evaluator, 100, 20, 1, 1, text, true)) << text;
    }
    EXPECT_EQ(test::CountPixels(s.picAxes, 0xFFFFFF), 200 * 60);
}

TEST_F(PiLabelTest, NumeratorBeyondSixteenBitsFallsBack) {
    // The numerator is k times the fraction's top and must fit 16 bits. 32767 * 1 fits, 10923 * 3
    // = 32769 does not, and those that don't fit return false and draw nothing.
    EXPECT_TRUE(DrawPiTickLabel(s.picAxes, 100, 20, 32767, {1, 2}, true));
    s.picAxes.Cls();
    EXPECT_TRUE(DrawPiTickLabel(s.picAxes, 100, 20, -32768, {1, 1}, true));
    s.picAxes.Cls();
    EXPECT_FALSE(DrawPiTickLabel(s.picAxes, 100, 20, 10923, {3, 2}, true));  // 32769
    EXPECT_FALSE(DrawPiTickLabel(s.picAxes, 100, 20, -1e9, {1, 6}, true));
    EXPECT_EQ(test::CountPixels(s.picAxes, 0xFFFFFF), 200 * 60);
}

}  // namespace
}  // namespace qv
