#pragma once

// Counting black pixels on a surface, for the tools' drawings.

#include "view/canvas.h"

namespace qv::test {

inline int BlackInRect(const Canvas& c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += c.Point(x, y) == 0x000000;
    return n;
}
inline int BlackInRow(const Canvas& c, int y, int x0, int x1) { return BlackInRect(c, x0, y, x1, y + 1); }
inline int BlackInColumn(const Canvas& c, int x, int y0, int y1) { return BlackInRect(c, x, y0, x + 1, y1); }

}  // namespace qv::test
