#pragma once

// Segment clipping shared by the back ends, so that a line to a far-away point keeps its
// direction on the part that is drawn.

namespace qv {

// Keeps the part of the segment inside [lo, hiX] x [lo, hiY] (Liang-Barsky); false when none is.
bool ClipToBox(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY);

}  // namespace qv
