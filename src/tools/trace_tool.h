#pragma once

// Calculus > "Trace": a cross-hair dot follows one curve while the PromptLine shows the traced
// point. In rectangular mode the dot sits at the pointer's x; in polar and parametric mode at the
// parameter whose point lies nearest to the pointer. Left and Right step the parameter by one
// pixel's worth (with Shift ten), Home and End go to the edges, Up and Down move to the next
// enabled slot, Z, M, X and I jump to the next zero, minimum, maximum or intersection in the
// direction of travel, Enter drops a point label, Esc ends. The points of interest of the traced
// slot are circled while the trace runs. Nothing is kept but the point labels dropped.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "expr/compiled_curve.h"
#include "expr/points_of_interest.h"
#include "tools/plot_marks.h"
#include "tools/tool_session.h"

namespace qv {

// Told of every traced point that is shown: the slot, the parameter and the point there.
using TracedPointListener = std::function<void(int slot, double q, const SlotPoint& point)>;

// Radii of the marks: the circles around the points of interest, the dot, and its arms' ends.
inline constexpr int kInterestMarkRadius = 3;
inline constexpr int kTraceDotDiameter = 5;
inline constexpr int kTraceArmReach = 8;

// One trace over the rows and the window as they stood at its start: each enabled slot compiled
// once, the points of interest found once, the traced point, and its marks on picPlot. It needs
// no window, so tests and benchmarks drive it directly.
//
// Surfaces: picStorage keeps the plot as it was (plus the labels dropped), picStorage2 the same
// with the marks of the traced slot's points of interest; the dot is wiped from picStorage2.
class TraceRun {
public:
    TraceRun(Evaluator& evaluator, const std::array<FunctionSlot, kSlotCount>& rows, const ViewWindow& window,
             SurfaceStack& surfaces, int slot);

    int slot() const { return slot_; }
    double parameter() const { return q_; }
    const SlotPoint& point() const { return point_; }
    // The points of interest of a slot inside the window: zeros, minima, maxima, then
    // intersections, each kind in ascending parameter order.
    const std::vector<PointOfInterest>& Interests(int slot) const { return slots_[Index(slot)].interests; }

    // Each of these sets the traced parameter; nothing is drawn until DrawDot.
    void PointerAt(double px, double py);
    void Step(int pixels);
    void ToEdge(bool end);
    void MoveTo(double q);
    // To the next enabled slot after (direction 1) or before (-1) the traced one, at the same x;
    // false when there is no other.
    bool SwitchSlot(int direction);
    // To the nearest point of that kind in the direction of travel; false, with a note in the
    // read-out, when there is none.
    bool Jump(InterestKind kind);

    // picPlot from picStorage with the traced slot's points of interest circled, kept in
    // picStorage2.
    void DrawInterestMarks();
    // The previous dot wiped, the dot drawn at the traced point when it lies inside the window.
    void DrawDot();
    // "F1: x = 1.25  y = 0.3125"; polar and parametric slots lead with the angle a or t.
    std::string Readout() const;
    // A point label at the traced point, kept on picPlot and both snapshots.
    void DropLabel();

private:
    struct Traced {
        FunctionSlot row;
        CompiledCurve curve;
        PickSpan span;                  // the parameters the keys move across
        InterestGrid grid;              // where points of interest are looked for
        std::vector<PixelPoint> track;  // sampled pixels of a polar or parametric curve
        std::vector<PointOfInterest> interests;
        bool usable = false;  // enabled, with a text to evaluate
    };
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    Traced& Current() { return slots_[Index(slot_)]; }
    const Traced& Current() const { return slots_[Index(slot_)]; }
    void Prepare(int slot, const FunctionSlot& row);
    void FindIntersectionsOf(int first, int second);
    SlotPoint PointOf(int slot, double q);
    double NearestParameter(int slot, double px, double py);
    void SetParameter(double q);
    std::string Number(double v, int decimals) const;
    std::string InterestReadout(const PointOfInterest& poi) const;

    SurfaceStack& surfaces_;
    ViewWindow window_;
    std::array<Traced, kSlotCount> slots_;
    int slot_ = 0;
    double q_ = 0;
    SlotPoint point_;
    int direction_ = 1;                  // +1 towards larger parameters
    std::optional<PointOfInterest> at_;  // the point of interest the dot sits on
    std::string note_;                   // why the last jump did not move
    std::optional<Box> dot_;             // where the dot was drawn
};

// The command: runs a trace to its end inside the menu command, on the tool protocol.
class Trace {
public:
    void Run(ToolSession& session);

    // While a trace runs, its dot moves to parameter q of the traced slot at the next round of
    // its loop (another window's choice, such as a table row); false when no trace runs.
    bool MoveTo(double q);
    bool running() const { return running_; }
    // Told of every point the trace shows (one per update).
    void SetListener(TracedPointListener listener) { listener_ = std::move(listener); }

private:
    void Show(ToolSession& session, TraceRun& run);

    bool running_ = false;
    std::optional<double> pendingMove_;
    TracedPointListener listener_;
};

}  // namespace qv
