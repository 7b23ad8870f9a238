#include "view/navigation.h"

#include <algorithm>
#include <cmath>

#include "expr/number_text.h"

namespace qv {

namespace {

std::int32_t RoundPixel(double v) { return static_cast<std::int32_t>(RoundHalfEven(v)); }

// A factor applied to an axis scales it about its centre at the press.
struct Scaled {
    double min, max;
};
Scaled ScaleAbout(double min, double max, double f) {
    const double c = (max + min) / 2;
    const double h = (max - min) / 2;
    return {c - h * f, c + h * f};
}

// One axis of an unlocked zoom: the factor beyond the dead zone and the sense of the travel.
// `inward` is the factor's exponent sign for positive travel (+1 shrinks, -1 grows the range).
struct AxisZoom {
    int sense = 0;
    double factor = 1;
};
AxisZoom ZoomAlong(double travel, double inward) {
    if (travel > kZoomDeadZone) return {+1, std::pow(10.0, inward * (kZoomDeadZone - travel) / 1000)};
    if (travel < -kZoomDeadZone) return {-1, std::pow(10.0, -inward * (kZoomDeadZone + travel) / 1000)};
    return {};
}

PointerShape ZoomPointer(int horizontal, int vertical) {
    if (horizontal == 0 && vertical == 0) return PointerShape::Default;
    if (vertical == 0) return PointerShape::ZoomWE;
    if (horizontal == 0) return PointerShape::ZoomNS;
    return horizontal == vertical ? PointerShape::ZoomNwSe : PointerShape::ZoomNeSw;
}

// The share of the window that one arrow key moves it by.
constexpr double kPanFraction = 0.1;

}  // namespace

double WheelZoomFactor(double eighths) { return std::pow(10.0, -(eighths / kWheelNotch) * kNotchTravel / 1000); }

Navigation::Navigation(NavigationHost& host, SurfaceStack& surfaces, PromptState& prompt)
    : host_(host), surfaces_(surfaces), prompt_(prompt) {}

void Navigation::Press(int button, double x, double y) {
    if (button == kLeftButton) leftHeld_ = true;
    if (button == kRightButton) rightHeld_ = true;
    if (prompt_.active) return;
    if (button == kMiddleButton || (leftHeld_ && rightHeld_)) {
        host_.SetGraphPointer(PointerShape::Pan);
        if (!host_.Window().valid()) {
            host_.ReportInvalidWindow();
            drag_.reset();
            return;
        }
        host_.StopPlotting();
        SavePlot(surfaces_);
        RecordDragStart(x, y);
        return;
    }
    if (button == kRightButton) {
        host_.StopPlotting();
        RecordDragStart(x, y);
    }
}

// The first step after a rest stops a running plot and keeps the curves, so that pans can slide
// them; an invalid window has no point under the pointer to zoom about.
bool Navigation::BeginStep() {
    if (prompt_.active || drag_) return false;
    if (!host_.Window().valid()) {
        host_.ReportInvalidWindow();
        return false;
    }
    if (!stepPending_) {
        host_.StopPlotting();
        SavePlot(surfaces_);
        stepPending_ = true;
        curvesFollow_ = true;
        curveShiftX_ = curveShiftY_ = 0;
    }
    return true;
}

bool Navigation::Wheel(double eighths, double x, double y) {
    if (eighths == 0 || !BeginStep()) return false;
    const ViewWindow w = host_.Window();
    const WorldPoint at = PixelToWindow(w, surfaces_.picDisplay.Width(), surfaces_.picDisplay.Height(), x, y);
    ZoomAbout(at.x, at.y, WheelZoomFactor(eighths));
    return true;
}

bool Navigation::Key(NavigationKey key) {
    if (!BeginStep()) return false;
    const ViewWindow w = host_.Window();
    switch (key) {
        case NavigationKey::ZoomIn:
        case NavigationKey::ZoomOut:
            ZoomAbout((w.xmin + w.xmax) / 2, (w.ymin + w.ymax) / 2,
                      WheelZoomFactor(key == NavigationKey::ZoomIn ? kWheelNotch : -kWheelNotch));
            break;
        case NavigationKey::PanLeft: PanBy(-kPanFraction, 0); break;
        case NavigationKey::PanRight: PanBy(kPanFraction, 0); break;
        case NavigationKey::PanUp: PanBy(0, kPanFraction); break;
        case NavigationKey::PanDown: PanBy(0, -kPanFraction); break;
    }
    return true;
}

// The world point (x, y) stays where it is on the graph; both axes scale alike, so square units
// stay square.
void Navigation::ZoomAbout(double x, double y, double factor) {
    const ViewWindow w = host_.Window();
    host_.ShowXLimits(x - (x - w.xmin) * factor, x + (w.xmax - x) * factor);
    host_.ShowYLimits(y - (y - w.ymin) * factor, y + (w.ymax - y) * factor);
    curvesFollow_ = false;
    surfaces_.picPlot.Cls();
    host_.RedrawAxes();
}

void Navigation::PanBy(double fractionX, double fractionY) {
    const ViewWindow w = host_.Window();
    const double dx = (w.xmax - w.xmin) * fractionX;
    const double dy = (w.ymax - w.ymin) * fractionY;
    host_.ShowXLimits(w.xmin + dx, w.xmax + dx);
    host_.ShowYLimits(w.ymin + dy, w.ymax + dy);
    // The curves move the other way from the window: right shows more of the right.
    curveShiftX_ -= fractionX * surfaces_.picDisplay.Width();
    curveShiftY_ += fractionY * surfaces_.picDisplay.Height();
    surfaces_.picPlot.Cls();
    if (curvesFollow_) RestorePlot(surfaces_, RoundPixel(curveShiftX_), RoundPixel(curveShiftY_));
    host_.RedrawAxes();
}

void Navigation::Rest() {
    if (!stepPending_) return;
    stepPending_ = false;
    // A tool started meanwhile owns the plot surface; the window is still stored.
    if (!prompt_.active) Replot();
    host_.StoreWindow();
}

void Navigation::RecordDragStart(double x, double y) {
    // A drag takes over from wheel or key steps that have not rested: its release replots.
    stepPending_ = false;
    DragStart d;
    d.x = static_cast<std::int16_t>(RoundPixel(x));
    d.y = static_cast<std::int16_t>(RoundPixel(y));
    d.window = host_.Window();
    d.unitsPerPixelX = (d.window.xmax - d.window.xmin) / surfaces_.picDisplay.Width();
    d.unitsPerPixelY = (d.window.ymax - d.window.ymin) / surfaces_.picDisplay.Height();
    drag_ = d;
}

void Navigation::Move(int buttons, double x, double y) {
    if (!host_.IsActiveWindow()) return;
    if (prompt_.active) {
        host_.FocusGraph();
        prompt_.input.PointerX = RoundPixel(x);
        prompt_.input.PointerY = RoundPixel(y);
        return;
    }
    if (!drag_) return;
    if (buttons == kMiddleButton || buttons == kLeftButton + kRightButton) {
        PanStep(x, y);
    } else if (buttons == kRightButton) {
        ZoomStep(x, y);
    }
}

void Navigation::PanStep(double x, double y) {
    const DragStart& d = *drag_;
    const double dx = x - d.x;
    const double dy = y - d.y;
    surfaces_.picPlot.Cls();
    RestorePlot(surfaces_, RoundPixel(dx), RoundPixel(dy));
    host_.ShowXLimits(d.window.xmin - d.unitsPerPixelX * dx, d.window.xmax - d.unitsPerPixelX * dx);
    host_.ShowYLimits(d.window.ymin + d.unitsPerPixelY * dy, d.window.ymax + d.unitsPerPixelY * dy);
    host_.RedrawAxes();
}

void Navigation::ZoomStep(double x, double y) {
    const DragStart& d = *drag_;
    const ViewWindow& w = d.window;
    surfaces_.picPlot.Cls();
    if (host_.SquareUnitsLocked()) {
        host_.SetGraphPointer(PointerShape::ZoomNS);
        const double f = std::pow(10.0, (y - d.y) / 1000);
        const Scaled sx = ScaleAbout(w.xmin, w.xmax, f);
        const Scaled sy = ScaleAbout(w.ymin, w.ymax, f);
        host_.ShowXLimits(sx.min, sx.max);
        host_.ShowYLimits(sy.min, sy.max);
    } else {
        // Right and up zoom in; the vertical travel's sign is the opposite of the horizontal's.
        const AxisZoom zx = ZoomAlong(x - d.x, +1);
        const AxisZoom zy = ZoomAlong(y - d.y, -1);
        host_.SetGraphPointer(ZoomPointer(zx.sense, zy.sense));
        // An axis inside the dead zone shows its limits at the press, so that coming back
        // into the zone undoes what a longer travel did.
        const ViewWindow now = host_.Window();
        const Scaled sx = ScaleAbout(w.xmin, w.xmax, zx.factor);
        const Scaled sy = ScaleAbout(w.ymin, w.ymax, zy.factor);
        if (zx.sense != 0 || now.xmin != w.xmin || now.xmax != w.xmax) host_.ShowXLimits(sx.min, sx.max);
        if (zy.sense != 0 || now.ymin != w.ymin || now.ymax != w.ymax) host_.ShowYLimits(sy.min, sy.max);
    }
    host_.RedrawAxes();
}

void Navigation::Release(int button, double, double) {
    if (button == kLeftButton) leftHeld_ = false;
    if (button == kRightButton) rightHeld_ = false;
    if (prompt_.active) prompt_.input.Button = static_cast<std::int16_t>(button);
    if ((button == kRightButton || button == kMiddleButton) && !prompt_.active) {
        // Cleared first: a press during the replot may begin the next drag.
        drag_.reset();
        Replot();
    }
    host_.StoreWindow();
}

// Without the Plot action's own check the mapping would divide by an empty range.
void Navigation::Replot() {
    host_.SetGraphPointer(PointerShape::Default);
    if (!host_.Window().valid()) {
        host_.ReportInvalidWindow();
        return;
    }
    host_.ReplotEnabledSlots();
}

bool Navigation::CursorKeyPressed(CursorKey key) {
    if (!prompt_.active) return false;
    prompt_.input.Cursor = key;
    return true;
}

void Navigation::KeyTyped(int code) {
    if (prompt_.active) prompt_.input.KeyCode = static_cast<std::int16_t>(code);
}

ScreenPoint ConfinedPoint(ScreenPoint pointer, ScreenRect graph) {
    const int right = graph.left + std::max(graph.width, 1) - 1;
    const int bottom = graph.top + std::max(graph.height, 1) - 1;
    return {std::clamp(pointer.x, graph.left, right), std::clamp(pointer.y, graph.top, bottom)};
}

void ConfineCursor(CursorAccess& cursor) {
    if (!cursor.IsActiveWindow()) return;
    cursor.SetCursorPos(ConfinedPoint(cursor.CursorPos(), cursor.GraphOnScreen()));
}

}  // namespace qv
