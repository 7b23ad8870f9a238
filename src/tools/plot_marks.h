#pragma once

// Where the tools put their marks: a sampled point is marked only when it has a value and lies
// strictly inside the window, at its pixel rounded to whole pixels.

#include <optional>
#include <string>

#include "expr/slot_settings.h"
#include "view/canvas.h"
#include "view/view_window.h"

namespace qv {

struct MarkPixel {
    int x = 0, y = 0;
};

bool StrictlyInside(const ViewWindow& w, double x, double y);

// The point's pixel on `surface`, each coordinate rounded half to even.
MarkPixel RoundedPixel(const ViewWindow& w, const Canvas& surface, double x, double y);

// The pixel of a sample that can be marked, or nothing (no value there, or outside the window).
std::optional<MarkPixel> MarkablePixel(const ViewWindow& w, const Canvas& surface, const SlotPoint& p);

// A round dot of the given diameter in the pen colour; the pen width is 1 afterwards.
void DrawDot(Canvas& surface, MarkPixel at, int diameter);

// The font size of a point label, set whenever one is drawn by a command.
inline constexpr double kPointLabelFontSize = 10;

// A point label's text: "(x,y)" for a rectangular slot, "(q,x,y)" otherwise, each number in
// "0.0##".
std::string PointLabelText(PlotMode mode, double q, const SlotPoint& p);

// A point label: a dot as wide as the slot's line plus 3 pixels, and `text` with its top left
// corner 3 pixels right of the dot, at the dot's row, in the surface's font. The pen width stays
// the dot's.
void DrawPointLabel(Canvas& surface, MarkPixel at, int lineWidth, const std::string& text);

}  // namespace qv
