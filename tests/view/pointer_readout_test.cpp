// The world point under the pointer, as View > Pointer Coordinates shows it.

#include "view/pointer_readout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PointerReadout, ThePointUnderAPixelInTheDecimalsOnePixelResolves) {
    const ViewWindow w{-5, 5, -5, 5};  // 0.1 per pixel on a 100 x 100 graph
    const struct {
        double px, py;
        bool polar;
        const char* text;
    } cases[] = {
        {0, 0, false, "x = -5  y = 5"},
        {50, 50, false, "x = 0  y = 0"},
        {62.5, 45, false, "x = 1.2  y = 0.5"},  // 1.25 rounds to even
        {51, 49, false, "x = 0.1  y = 0.1"},
        {49.9, 50.1, false, "x = 0  y = 0"},  // no "-0"
        {60, 40, true, "x = 1  y = 1  r = 1.4  a = 0.785"},
        {40, 50, true, "x = -1  y = 0  r = 1  a = 3.142"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointerReadout(w, 100, 100, c.px, c.py, c.polar), c.text) << c.px << "," << c.py;
    }
}

// The shown point is WindowToPixel's inverse: mapped back it lands on the pixel it was read at.
TEST(PointerReadout, ReadBackItLandsOnThePixel) {
    const ViewWindow w{-0.0123, 0.0456, 1000, 1000.5};
    for (const double px : {0.0, 17.0, 333.0, 799.0}) {
        const std::string text = PointerReadout(w, 800, 600, px, 300, false);
        const double x = std::stod(text.substr(4));
        EXPECT_NEAR(WindowToPixel(w, 800, 600, x, 1000.25).px, px, 0.5) << text;
    }
    EXPECT_EQ(PointerReadout(w, 0, 600, 1, 1, false), "");
}

}  // namespace
}  // namespace qv
