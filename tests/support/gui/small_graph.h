#pragma once

// A small graph (120 x 80) for the export and print tests: a grey grid line, a black axis with a
// label, a wide curve of many short segments and a circle.

#include "view/painter_surface.h"

namespace qv::test {

inline void PaintSmallGraph(PainterSurface& s) {
    s.Cls();
    s.foreColor = 0xC0C0C0;
    s.Line(0, 20, 120, 20);
    s.foreColor = 0;
    s.Line(0, 40, 120, 40);
    s.currentX = 50;
    s.currentY = 42;
    s.Print("2.5");
    s.foreColor = 0x0000FF;
    s.drawWidth = 2;
    s.currentX = 0;
    s.currentY = 40;
    for (int x = 1; x <= 120; ++x) s.LineTo(x, 40 - 30 * (x % 40) / 40.0);
    s.foreColor = 0xC000C0;
    s.Circle(80, 50, 17);
}

}  // namespace qv::test
