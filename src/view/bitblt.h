#pragma once

// Block transfers between surfaces with the three raster operations the graph uses.

#include <cstdint>
#include <vector>

#include <QRect>

#include "view/canvas.h"

namespace qv {

enum class RasterOp : std::uint32_t {
    SrcCopy = 0x00CC0020,     // destination = source
    MergePaint = 0x00BB0226,  // destination = destination OR NOT source
    SrcAnd = 0x008800C6,      // destination = destination AND source
};

// Copies the width x height rectangle at (sx, sy) of `source` to (x, y) of `destination`.
// Pixels falling outside either surface are dropped. `source` may be `destination`
// only when the rectangles do not overlap.
void BitBlt(Canvas& destination, int x, int y, int width, int height, const Canvas& source, int sx,
            int sy, RasterOp op);

// SrcCopy of the whole of `source` to the same place of `destination` (of the same size and
// scale), but only the pixels of `tiles` (rectangles of image pixels): the rest is known to be
// the same in both. The drawing log is copied whole, as BitBlt would.
void CopyTiles(Canvas& destination, const Canvas& source, const std::vector<QRect>& tiles);

}  // namespace qv
