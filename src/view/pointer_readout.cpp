#include "view/pointer_readout.h"

#include <algorithm>
#include <cmath>

#include "expr/number_text.h"

namespace qv {

// No more decimals than a pixel resolves: further digits would only change with the pointer's
// sub-pixel position.
int ReadoutDecimals(double unitsPerPixel) {
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel)) return 2;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(unitsPerPixel))), 0, 14);
}

std::string ReadoutNumber(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // A value too large to scale has no decimals to round away.
    if (!std::isfinite(v * scale)) return StandardText(v);
    const double r = std::nearbyint(v * scale) / scale;
    // No "-0" for a value that rounds to nothing.
    return StandardText(r == 0 ? 0.0 : r);
}

std::string PointerReadout(const ViewWindow& window, int width, int height, double px, double py, bool polar) {
    if (width <= 0 || height <= 0) return {};
    const WorldPoint at = PixelToWindow(window, width, height, px, py);
    const double perPixel = std::min((window.xmax - window.xmin) / width, (window.ymax - window.ymin) / height);
    const int decimals = ReadoutDecimals(perPixel);
    std::string text = "x = " + ReadoutNumber(at.x, decimals) + "  y = " + ReadoutNumber(at.y, decimals);
    if (polar) {
        text += "  r = " + ReadoutNumber(std::hypot(at.x, at.y), decimals) +
                "  a = " + ReadoutNumber(std::atan2(at.y, at.x), std::max(decimals, 3));
    }
    return text;
}

}  // namespace qv
