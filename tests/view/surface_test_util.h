#pragma once

// Small helpers shared by the surface tests.

#include <cstdint>
#include <string_view>
#include <vector>

#include "view/canvas.h"

namespace qv::test {

inline int CountPixels(const Canvas& c, std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) n += c.Point(x, y) == colour;
    return n;
}

inline std::vector<std::uint32_t> Row(const Canvas& c, int y) {
    std::vector<std::uint32_t> row;
    row.reserve(static_cast<std::size_t>(c.Width()));
    for (int x = 0; x < c.Width(); ++x) row.push_back(c.Point(x, y));
    return row;
}

// Every pixel, row by row.
inline std::vector<std::uint32_t> Pixels(const Canvas& c) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < c.Height(); ++y) {
        const std::vector<std::uint32_t> row = Row(c, y);
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

inline std::vector<std::uint32_t> Column(const Canvas& c, int x) {
    std::vector<std::uint32_t> column;
    column.reserve(static_cast<std::size_t>(c.Height()));
    for (int y = 0; y < c.Height(); ++y) column.push_back(c.Point(x, y));
    return column;
}

// True when every inked pixel of `text` printed at (x, y) on a blank surface of the same size is
// black on `c`: the label is there (other drawing may add pixels around it).
inline bool HasText(const Canvas& c, double x, double y, std::string_view text) {
    Canvas expected(c.Width(), c.Height());
    expected.currentX = x;
    expected.currentY = y;
    expected.Print(text);
    int inked = 0;
    for (int j = 0; j < c.Height(); ++j) {
        for (int i = 0; i < c.Width(); ++i) {
            if (expected.Point(i, j) != 0x000000) continue;
            ++inked;
            if (c.Point(i, j) != 0x000000) return false;
        }
    }
    return inked > 0;
}

// Black pixels inside the rectangle [x0, x1) x [y0, y1).
inline int BlackIn(const Canvas& c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += c.Point(x, y) == 0x000000;
    return n;
}

}  // namespace qv::test
