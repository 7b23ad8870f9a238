#include <algorithm>
#include <cmath>

#include "view/axes.h"
#include "view/axis_number.h"

namespace qv {

namespace {

// The constant the grid was always drawn with; the angles advance by repeated addition.
constexpr double kPi = 3.14159265358979;
constexpr std::uint32_t kPolarGridColour = 0x00E0E0E0;
constexpr int kEllipseSegments = 50;
constexpr int kRadialDivisions = 12;  // per half turn

struct PolarFrame {
    const ViewWindow& w;
    double kx, ky;

    double PixelX(double x) const { return (x - w.xmin) * kx; }
    double PixelY(double y) const { return (w.ymax - y) * ky; }
};

// Distance from the world origin to the nearest point of the window rectangle (0 inside it).
double DistanceToWindow(const ViewWindow& w) {
    const double dx = std::max({w.xmin, -w.xmax, 0.0});
    const double dy = std::max({w.ymin, -w.ymax, 0.0});
    return Hypotenuse(dx, dy);
}

void DrawEllipse(Surface& axes, const PolarFrame& f, double r) {
    bool first = true;
    for (double theta = 0; theta <= 2 * kPi + 0.01; theta += 2 * kPi / kEllipseSegments) {
        const double x = f.PixelX(r * std::cos(theta)), y = f.PixelY(r * std::sin(theta));
        if (first) {
            axes.currentX = x;
            axes.currentY = y;
            first = false;
        } else {
            axes.LineTo(x, y);
        }
    }
}

}  // namespace

void DrawPolarGrid(Surface& axes, const ViewWindow& w, const GridMenu& menu) {
    if (!menu.polar) return;
    const double width = axes.Width(), height = axes.Height();
    const double kx = width / (w.xmax - w.xmin), ky = height / (w.ymax - w.ymin);
    if (!std::isfinite(kx) || !std::isfinite(ky) || kx == 0 || ky == 0) return;
    const PolarFrame f{w, kx, ky};

    const double ox = -std::floor(w.xmin * width / (w.xmax - w.xmin));
    const double oy = std::floor(w.ymax * height / (w.ymax - w.ymin));
    const bool originInside = 0 < ox && ox < width && 0 < oy && oy < height;
    const double r0 = originInside ? 1 : std::min({std::fabs(w.xmin), std::fabs(w.xmax), std::fabs(w.ymin), std::fabs(w.ymax)});
    const double r1 = std::max({Hypotenuse(w.xmin, w.ymin), Hypotenuse(w.xmin, w.ymax), Hypotenuse(w.xmax, w.ymin),
                                Hypotenuse(w.xmax, w.ymax)});
    axes.foreColor = kPolarGridColour;

    if (kx >= 5 && ky >= 5) {
        // Circles that stay wholly outside the window are skipped: they would draw nothing, and
        // a window far from the origin would otherwise walk through millions of them.
        const double reachable = menu.squareUnits
            ? Hypotenuse(std::max({-ox, ox - width, 0.0}), std::max({-oy, oy - height, 0.0})) / kx
            : DistanceToWindow(w);
        const double first = std::max(std::floor(r0), std::floor(reachable) - 1);
        // Far from the origin whole radii stop being distinct doubles; the walk ends there.
        for (double r = first; r <= std::floor(r1) && r + 1 > r; r += 1) {
            if (menu.squareUnits) axes.Circle(ox, oy, r * kx);
            else DrawEllipse(axes, f, r);
        }
    }

    const double centreX = -w.xmin * kx, centreY = w.ymax * ky;
    for (double theta = 0; theta <= 2 * kPi; theta += kPi / kRadialDivisions) {
        axes.Line(f.PixelX(r1 * std::cos(theta)), f.PixelY(r1 * std::sin(theta)), centreX, centreY);
    }
}

}  // namespace qv
