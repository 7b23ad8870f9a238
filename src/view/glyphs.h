#pragma once

// The small hidden images stamped onto the graph: black shapes on white, so that MERGEPAINT
// followed by SRCAND leaves only their black pixels behind.

#include "view/canvas.h"

namespace qv {

constexpr int kPiGlyphWidth = 8, kPiGlyphHeight = 7;
constexpr int kArrowGlyphWidth = 7, kArrowGlyphHeight = 13;

// A lower-case pi for axis labels.
void DrawPiGlyph(Canvas& glyph);
// Solid triangles whose tip sits in row 6: in column 0 for the left-pointing one, in column 6
// for the right-pointing one.
void DrawLeftArrowGlyph(Canvas& glyph);
void DrawRightArrowGlyph(Canvas& glyph);

}  // namespace qv
