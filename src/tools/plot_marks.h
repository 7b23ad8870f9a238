#pragma once

// Where the tools put their marks: a sampled point is marked only when it has a value and lies
// strictly inside the window, at its pixel rounded to whole pixels.

#include <optional>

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

}  // namespace qv
