/*
 * Clips by the parametric method: each box edge narrows the segment's parameter range [t0, t1],
 * and both ends are then moved to that range along the original direction.
 */
#include "view/clip.h"

#include <algorithm>
#include <array>

namespace qv {

bool ClipToBox(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{x0 - lo, hiX - x0, y0 - lo, hiY - y0};
    for (int k = 0; k < 4; ++k) {
        // A segment parallel to this edge is kept only if it lies on the inner side.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        // E.g. (0,0)-(20,0) with hiX 10: p 20, q 10, t 0.5, so t1 becomes 0.5 and x1 becomes 10.
        const double t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

}  // namespace qv
