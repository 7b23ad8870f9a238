#pragma once

// Axis labels written as multiples of pi with a small pi glyph, e.g. "3", pi, "/2".

#include <optional>
#include <string>
#include <string_view>

#include "view/surface.h"

namespace qv {

class Evaluator;

// A major unit of (d / e) pi.
struct PiFraction {
    int d = 1, e = 1;
};

// The unit text read as a multiple of pi: nothing unless the text names pi and its factor is
// exactly one of 1 ... 5, 1/2, 3/2, 5/2, 1/3, 2/3, 4/3, 5/3, 1/4, 3/4, 5/4, 7/4, 1/6, 5/6,
// 7/6, 11/6.
std::optional<PiFraction> PiUnitFraction(std::string_view unitText, Evaluator& evaluator);

// The label of one tick laid out: numerator, glyph, denominator, and the box their ink lies in.
struct PiTickLabel {
    bool blank = false;  // the zero tick, which shows nothing
    std::string numerator, denominator;
    int numeratorWidth = 0;
    int width = 0, height = 0;
    // On the x axis the label starts this far left of its tick, which centres it on the tick.
    int centreOffset = 0;
};

// The label of tick number k (value k * unit), or nothing when the numerator d * k does not fit
// 16 bits, so the caller writes the numeric label instead.
std::optional<PiTickLabel> LayOutPiTickLabel(const Surface& axes, double k, PiFraction unit);

// Draws a laid-out label with its top-left corner at (left, top); a blank one draws nothing.
void DrawPiTickLabel(Surface& axes, const PiTickLabel& label, int left, int top);

// Draws the label of tick number k with its top-left at (px, py), centred on px on the x axis.
// True when handled (drawn, or blank for the zero tick); false when the numerator d * k does not
// fit 16 bits.
bool DrawPiTickLabel(Surface& axes, int px, int py, double k, PiFraction unit, bool onXAxis);

}  // namespace qv
