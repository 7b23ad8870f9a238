#pragma once

// The world rectangle shown on the graph and its mapping onto a surface of W x H pixels.
// Pixel results are unrounded; callers round where they draw.

namespace qv {

struct ViewWindow {
    double xmin = -5, xmax = 5, ymin = -5, ymax = 5;

    bool valid() const { return xmax > xmin && ymax > ymin; }
};

struct PixelPoint {
    double px = 0, py = 0;
};

struct WorldPoint {
    double x = 0, y = 0;
};

inline double WorldToPixelX(const ViewWindow& w, int width, double x) {
    return (x - w.xmin) * width / (w.xmax - w.xmin);
}
inline double WorldToPixelY(const ViewWindow& w, int height, double y) {
    return (w.ymax - y) * height / (w.ymax - w.ymin);
}
inline double PixelToWorldX(const ViewWindow& w, int width, double px) {
    return w.xmin + px * (w.xmax - w.xmin) / width;
}
inline double PixelToWorldY(const ViewWindow& w, int height, double py) {
    return w.ymax - py * (w.ymax - w.ymin) / height;
}

inline PixelPoint WindowToPixel(const ViewWindow& w, int width, int height, double x, double y) {
    return {WorldToPixelX(w, width, x), WorldToPixelY(w, height, y)};
}
inline WorldPoint PixelToWindow(const ViewWindow& w, int width, int height, double px, double py) {
    return {PixelToWorldX(w, width, px), PixelToWorldY(w, height, py)};
}

// The window with its Y limits stretched or shrunk about their centre so that one pixel covers
// the same world distance on both axes of a W x H surface; the X limits never change. A surface
// without area (not laid out yet) leaves the window as it is.
ViewWindow SquareWindow(const ViewWindow& w, int width, int height);

}  // namespace qv
