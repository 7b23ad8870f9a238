#pragma once

// The text that follows the pointer over the graph when View > Pointer Coordinates is on: the
// world point under a pixel, in as many decimals as one pixel resolves.

#include <string>

#include "view/view_window.h"

namespace qv {

// Decimals enough to tell two neighbouring pixels apart when one pixel covers `unitsPerPixel`.
int ReadoutDecimals(double unitsPerPixel);
// v rounded to `decimals` places in its standard text, never "-0".
std::string ReadoutNumber(double v, int decimals);

// "x = 1.25  y = -0.5" for the pixel (px, py) of a width x height graph of `window`; with
// `polar`, also the radius and the angle in radians ("  r = 1.35  a = -0.38").
std::string PointerReadout(const ViewWindow& window, int width, int height, double px, double py, bool polar);

}  // namespace qv
