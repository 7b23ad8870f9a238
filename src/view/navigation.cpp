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

}  // namespace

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

void Navigation::RecordDragStart(double x, double y) {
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
