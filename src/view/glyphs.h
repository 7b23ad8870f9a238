#pragma once

// The small black shapes stamped onto the graph: a lower-case pi for axis labels and the solid
// triangles that mark picked bounds. At scale 1 they are the fixed bitmaps the pixel-exact
// pictures rely on; at any other scale and on vector back ends they are the same shapes drawn
// as paths, so they stay sharp.

#include <QPainterPath>

#include "view/canvas.h"

namespace qv {

constexpr int kPiGlyphWidth = 8, kPiGlyphHeight = 7;
constexpr int kArrowGlyphWidth = 7, kArrowGlyphHeight = 13;

// Logical size of a glyph.
int GlyphWidth(Glyph glyph);
int GlyphHeight(Glyph glyph);

// Resizes `image` to the glyph's logical size at its own scale and draws the glyph black on
// white. The triangles' tips sit in row 6: in column 0 for the left-pointing one, in column 6 for
// the right-pointing one.
void DrawGlyph(Canvas& image, Glyph glyph);

// The glyph's ink as an area in logical pixels from its top-left corner (pixel (i, j) covers
// [i, i + 1) x [j, j + 1)), to be filled black.
QPainterPath GlyphPath(Glyph glyph);

}  // namespace qv
