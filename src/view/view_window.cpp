/*
 * Squares a window by scaling its Y span to X's world units per pixel.
 */
#include "view/view_window.h"

namespace qv {

ViewWindow SquareWindow(const ViewWindow& w, int width, int height) {
    if (width <= 0 || height <= 0) {
        return w;
    }
    // E.g. X -10..10 on 400 wide, 300 high: 0.05 each, Y -7.5..7.5.
    const double unitsPerPixel = (w.xmax - w.xmin) / width;
    const double centre = (w.ymax + w.ymin) / 2;
    const double halfHeight = height * unitsPerPixel / 2;
    ViewWindow squared = w;
    squared.ymin = centre - halfHeight;
    squared.ymax = centre + halfHeight;
    return squared;
}

}  // namespace qv
