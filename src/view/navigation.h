#pragma once

// What the graph does with the mouse and the keys: with no tool running, a right drag zooms and
// a middle drag (or left and right held together) pans, and the release replots; while a tool
// runs the handlers only feed its mailbox. Every step of a drag is computed from the state at
// the press, so the result depends only on the total travel.
//
// The wheel and the zoom and arrow keys change the window in steps: each step shows the new
// window at once, and the replot and the storing wait until the steps have rested, so that a
// fast turn of the wheel costs one replot.

#include <cstdint>
#include <optional>

#include "view/surface_stack.h"
#include "view/tool_input.h"
#include "view/view_window.h"

namespace qv {

// Mouse pointer shapes of the graph.
enum class PointerShape {
    Default = 0,
    ZoomNeSw = 6,
    ZoomNS = 7,
    ZoomNwSe = 8,
    ZoomWE = 9,
    Pan = 15,
    Hidden = 99,  // a tool runs: its previews show where the pointer is
};

// The main window as the navigation sees it.
class NavigationHost {
public:
    virtual ~NavigationHost() = default;

    virtual bool IsActiveWindow() const = 0;
    virtual void FocusGraph() = 0;
    virtual void SetGraphPointer(PointerShape shape) = 0;
    virtual bool SquareUnitsLocked() const = 0;

    // The window as the four fields read now.
    virtual ViewWindow Window() const = 0;
    // One axis' fields receive the standard texts of the two limits.
    virtual void ShowXLimits(double min, double max) = 0;
    virtual void ShowYLimits(double min, double max) = 0;
    // The four field texts written to the document.
    virtual void StoreWindow() = 0;
    // The axes redrawn for the current window and the display composed at once.
    virtual void RedrawAxes() = 0;
    // "Invalid Window" on a red prompt line.
    virtual void ReportInvalidWindow() = 0;

    // A running plot stops at its next point and the Plot button reads "Plot".
    virtual void StopPlotting() = 0;
    // Every enabled slot drawn again over picPlot as it is, cancellable by a new press.
    virtual void ReplotEnabledSlots() = 0;
};

// The state taken at the press that begins a drag.
struct DragStart {
    std::int16_t x = 0, y = 0;
    ViewWindow window;
    double unitsPerPixelX = 0, unitsPerPixelY = 0;
};

// Outside this many pixels of travel from the press an unlocked zoom starts to scale an axis.
inline constexpr int kZoomDeadZone = 20;

// One notch of a mouse wheel in eighths of a degree, and the right-drag travel in pixels that
// scales the window by the same factor (10^0.1).
inline constexpr double kWheelNotch = 120;
inline constexpr double kNotchTravel = 100;

// The window's scale factor for a wheel turn of `eighths` (positive, away from the user, zooms
// in); fractions of a notch, as touchpads send them, scale by fractions of the factor.
double WheelZoomFactor(double eighths);

// The keys of the graph with no tool running: Ctrl+Plus, Ctrl+Minus and the four arrows.
enum class NavigationKey { ZoomIn, ZoomOut, PanLeft, PanRight, PanUp, PanDown };

class Navigation {
public:
    Navigation(NavigationHost& host, SurfaceStack& surfaces, PromptState& prompt);

    // Buttons are 1 left, 2 right, 4 middle; a move gives the sum of those held. Positions are
    // pixels of the graph.
    void Press(int button, double x, double y);
    void Move(int buttons, double x, double y);
    void Release(int button, double x, double y);
    void KeyTyped(int code);
    // A cursor key while a tool runs goes to its mailbox (true); otherwise it is not taken.
    bool CursorKeyPressed(CursorKey key);

    // A wheel turn with the pointer at (x, y): the window scales about the point under the
    // pointer. Returns whether the window changed (a step now waits for Rest).
    bool Wheel(double eighths, double x, double y);
    // Zoom about the centre by one notch, or pan by a tenth of the window. Returns whether the
    // key was used; while a tool runs it is not.
    bool Key(NavigationKey key);
    // The wheel or the keys have rested: every enabled slot replotted and the window stored, as
    // at the release of a drag. Nothing when no step waits.
    void Rest();
    bool restPending() const { return stepPending_; }

    const std::optional<DragStart>& dragStart() const { return drag_; }

private:
    void RecordDragStart(double x, double y);
    void PanStep(double x, double y);
    void ZoomStep(double x, double y);
    void Replot();
    bool BeginStep();
    void ZoomAbout(double x, double y, double factor);
    void PanBy(double fractionX, double fractionY);

    NavigationHost& host_;
    SurfaceStack& surfaces_;
    PromptState& prompt_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    // Present from the press that begins a zoom or pan until the release that ends it; a move
    // without one (a pan press refused for an invalid window) changes nothing.
    std::optional<DragStart> drag_;
    // Wheel and key steps since the last rest; the curves of the last plot slide along with
    // pans until a zoom makes them wrong.
    bool stepPending_ = false;
    bool curvesFollow_ = false;
    double curveShiftX_ = 0, curveShiftY_ = 0;
};

// The pointer moved back inside the graph: `graph` is the graph's rectangle on the screen
// (left, top, width, height in pixels); the result lies within width x height positions from
// its top-left corner.
struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};
ScreenPoint ConfinedPoint(ScreenPoint pointer, ScreenRect graph);

// The screen pointer as ConfineCursor reaches it.
class CursorAccess {
public:
    virtual ~CursorAccess() = default;
    virtual bool IsActiveWindow() const = 0;
    virtual ScreenPoint CursorPos() const = 0;
    virtual void SetCursorPos(ScreenPoint p) = 0;
    virtual ScreenRect GraphOnScreen() const = 0;
};

// Keeps the pointer over the graph while the main window is the active window.
void ConfineCursor(CursorAccess& cursor);

}  // namespace qv
