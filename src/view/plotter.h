#pragma once

// Draws one FunctionSlot onto the plot surface, point by point, yielding to the event loop after
// every point so that the curve grows on screen and a cancel (the running flag turned false) or
// a closing window stops it at the next point. Rectangular slots are sampled at every pixel
// column, polar and parametric slots at their own parameter steps. The plotter knows nothing of
// widgets: its caller hands it the texts and settings and reports a syntax error itself.

#include <cstdint>
#include <string>

#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/slot_settings.h"
#include "view/event_pump.h"
#include "view/surface.h"
#include "view/view_window.h"

namespace qv {

// The most parameter steps of one polar or parametric slot: far above any domain worth drawing,
// it ends a domain whose step is tiny against its length (the window can cancel such a run, a
// picture written without a window could not).
inline constexpr long long kMaxSlotSamples = 10'000'000;

// Where and with what a slot is drawn. `plottingActive` is read at the start of every step:
// whoever clears it during a yield stops the slot at its next point.
struct PlotTarget {
    Surface& plot;
    const ViewWindow& window;
    Evaluator& evaluator;
    EventPump& pump;
    const bool& plottingActive;
    // Rectangular, polar and parametric slots drawn from enclosures (View > Reliable Curves).
    bool reliable = false;
};

struct PlotSlotResult {
    enum class Outcome {
        Empty,        // a text was empty: nothing drawn
        Completed,    // every step ran
        Stopped,      // the running flag was cleared or the window is closing
        SyntaxError,  // a text does not evaluate: the slot was abandoned
        Cut,          // the slot took `maxSamples` steps: the rest of its domain is not drawn
    };
    Outcome outcome = Outcome::Empty;
    std::int16_t error = 0;  // the syntax error's number
    bool inYText = false;    // the Y text of a parametric slot failed, not the F text
    long long undecided = 0;  // a relation's pixels that could not be decided (drawn all the same)
};

// The results of a finished slot.
inline PlotSlotResult Finished(PlotSlotResult::Outcome outcome) { return {outcome, 0, false, 0}; }
inline PlotSlotResult SyntaxErrorIn(std::int16_t error, bool inYText) {
    return {PlotSlotResult::Outcome::SyntaxError, error, inYText, 0};
}

// Draws a compiled slot with its settings (the mode is the curve's). A polar or parametric slot
// takes at most `maxSamples` parameter steps.
PlotSlotResult PlotSlot(CompiledCurve& curve, const SlotSettings& settings, const PlotTarget& target,
                        long long maxSamples = kMaxSlotSamples);
// Compiles the slot's texts in its mode and draws them (whether it is enabled is the caller's
// business).
PlotSlotResult PlotSlot(const FunctionSlot& slot, const PlotTarget& target, long long maxSamples = kMaxSlotSamples);

// "F2 stopped after 10000000 points; the rest of its domain is not drawn" for slot 1 (0 to 3).
std::string CutSlotMessage(int slot, long long maxSamples);

}  // namespace qv
