#pragma once

// Block transfers between surfaces with the three raster operations the graph uses.

#include <cstdint>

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

}  // namespace qv
