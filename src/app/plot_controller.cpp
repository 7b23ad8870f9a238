/*
 * Runs the Plot action, the replot after a drag and parameter frames, each drawing the ticked rows
 * onto picPlot through PlotSlot. plottingActive_ is the shared flag: a run sets it and hands it to
 * PlotSlot, so a second Plot click or StopPlotting, which clear it, stops the run at its next
 * point. Per-run state (cutSlot_, errorShown_, undecided_) is reset as a run starts and turned
 * into at most one PromptLine message by ReportCutSlot at its end. Parameter frames reuse curves
 * compiled and kept per slot.
 */
#include "app/plot_controller.h"

#include <QPushButton>
#include <optional>
#include <string>

#include "app/interface_lock.h"
#include "app/line_edit_repaint_hold.h"
#include "app/view_window_fields.h"
#include "expr/error_table.h"
#include "expr/evaluator.h"
#include "tools/prompt_line.h"
#include "view/event_pump.h"
#include "view/relation_plot.h"
#include "view/surface_stack.h"

namespace qv {

namespace {

const QString kPlotCaption = QStringLiteral("Plot");
const QString kCancelCaption = QStringLiteral("Cancel Plotting");

// A parameter frame draws at once: a frame is short, and the next value waits for it.
class NoYield : public EventPump {
public:
    void yieldBusy() override { countYield(); }
    void yieldWaiting() override { countYield(); }
};

}  // namespace

PlotController::PlotController(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {}

// An invalid window is refused before anything is stored or cleared. A click during a run reaches
// here nested inside that run; it clears the flag and returns, and the interrupted Plot then
// unwinds and runs the same ending itself.
void PlotController::Plot() {
    parts_.prompt.Clear();
    if (!parts_.fields.window().valid()) {
        parts_.prompt.Show("Invalid Window", PromptBackground::Error);
        return;
    }
    parts_.fields.StoreWindow();
    if (plottingActive_) {
        // The cancel click: the interrupted run sees the flag at its next point and unwinds.
        plottingActive_ = false;
        parts_.prompt.Clear();
        parts_.pointerOwner->unsetCursor();
    } else {
        RunSlots();
    }
    parts_.plotButton->setText(kPlotCaption);
    plottingActive_ = false;
    // A slot that ended without a last step (an empty text) must not leave the busy pointer.
    parts_.pointerOwner->unsetCursor();
    parts_.lock.SetInterfaceEnabled(true, true, true);
    parts_.composeNow();
    emit plotted();
}

// picPlot is cleared and the axes drawn before the first row; ReportCutSlot tells its message only
// after the last.
void PlotController::RunSlots() {
    plottingActive_ = true;
    cutSlot_ = -1;
    errorShown_ = false;
    parts_.lock.SetInterfaceEnabled(false, false, true);
    parts_.plotButton->setText(kCancelCaption);
    parts_.surfaces.picPlot.Cls();
    parts_.drawAxes();
    PlotTickedRows(true);
    ReportCutSlot();
}

// Between two rows the PromptLine is blanked and shows "Plotting..." again with no yield in
// between: held from the end of one row's drawing to the start of the next, the unchanged line
// is not repainted.
void PlotController::PlotTickedRows(bool untilStopped) {
    std::optional<LineEditRepaintHold> betweenRows;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // With untilStopped, a cleared flag skips every remaining row; a closing pump skips them
        // in both cases.
        if (!parts_.rows.checked(slot) || (untilStopped && !plottingActive_) || parts_.pump.closing()) continue;
        parts_.prompt.Show("Plotting...", PromptBackground::ButtonFace);
        parts_.pointerOwner->setCursor(Qt::BusyCursor);
        parts_.rows.NormalizeVariableCase(slot);
        betweenRows.reset();
        const PlotSlotResult result = DrawRow(slot);
        betweenRows.emplace(*parts_.promptBox);
        ReportRow(slot, result);
    }
}

PlotSlotResult PlotController::DrawRow(int slot) {
    const FunctionSlot row{parts_.rows.fText(slot), parts_.rows.yText(slot), parts_.settings[slot], true};
    const ViewWindow window = parts_.fields.window();
    // plottingActive_ is passed so PlotSlot can see a cancel arrive during its own yields.
    return PlotSlot(row, {parts_.surfaces.picPlot, window, parts_.evaluator, parts_.pump, plottingActive_, reliable_});
}

void PlotController::ReportRow(int slot, const PlotSlotResult& result) {
    // Each row with undecided pixels overwrites the message, so only the last one is told.
    if (result.undecided > 0) undecided_ = UndecidedPixelsMessage(slot, result.undecided);
    switch (result.outcome) {
        case PlotSlotResult::Outcome::Completed:
            parts_.prompt.Clear();
            parts_.pointerOwner->unsetCursor();
            break;
        case PlotSlotResult::Outcome::SyntaxError:
            ReportSyntaxError(slot, result);
            errorShown_ = true;
            break;
        // The cut slot is remembered; its message waits for ReportCutSlot.
        case PlotSlotResult::Outcome::Cut:
            cutSlot_ = slot;
            parts_.prompt.Clear();
            parts_.pointerOwner->unsetCursor();
            break;
        case PlotSlotResult::Outcome::Empty:
        // Prompt and pointer are left as they are for the next row or the run's ending.
        case PlotSlotResult::Outcome::Stopped:
            break;
    }
}

// picPlot is not cleared nor the axes redrawn. With untilStopped false the loop itself ignores the
// flag, but each row still receives it and stops at once.
void PlotController::ReplotAfterDrag() {
    plottingActive_ = true;
    cutSlot_ = -1;
    errorShown_ = false;
    parts_.plotButton->setText(kCancelCaption);
    parts_.lock.SetInterfaceEnabled(false, true, true);
    PlotTickedRows(false);
    plottingActive_ = false;
    parts_.plotButton->setText(kPlotCaption);
    parts_.prompt.Clear();
    ReportCutSlot();
    parts_.pointerOwner->unsetCursor();
    parts_.lock.SetInterfaceEnabled(true, true, true);
    parts_.composeNow();
}

// Skipped during a run or for an invalid window, leaving picPlot untouched. NoYield keeps events
// out mid-frame, and the local `active` means nothing can cancel a frame. Only the first syntax
// error is reported; cuts and undecided pixels are not.
void PlotController::DrawParameterFrame() {
    if (plottingActive_) return;
    const ViewWindow window = parts_.fields.window();
    if (!window.valid()) return;
    parts_.surfaces.picPlot.Cls();
    NoYield pump;
    const bool active = true;
    errorShown_ = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!parts_.rows.checked(slot)) continue;
        const FunctionSlot row{parts_.rows.fText(slot), parts_.rows.yText(slot), parts_.settings[slot], true};
        const PlotSlotResult result = PlotSlot(CurveOf(slot, row), row.settings,
                                               {parts_.surfaces.picPlot, window, parts_.evaluator, pump, active});
        if (result.outcome == PlotSlotResult::Outcome::SyntaxError && !errorShown_) {
            ReportSyntaxError(slot, result);
            errorShown_ = true;
        }
    }
}

// A slot compiles on its first frame or when its texts or mode changed; otherwise
// BindCurrentValues takes the evaluator's new parameter values. The reference stays valid since
// kept_ is a fixed array.
CompiledCurve& PlotController::CurveOf(int slot, const FunctionSlot& row) {
    KeptCurve& kept = kept_[static_cast<std::size_t>(slot)];
    if (!kept.made || kept.fText != row.fText || kept.yText != row.yText || kept.mode != row.settings.mode) {
        kept = {row.fText, row.yText, row.settings.mode,
                CompiledCurve(parts_.evaluator, row.settings.mode, row.fText, row.yText), true};
    } else {
        kept.curve.BindCurrentValues();
    }
    return kept.curve;
}

void PlotController::ReportCutSlot() {
    std::string undecided;
    // Swapped out first, so the message is cleared even when an error suppresses it. A shown error
    // wins over a cut, a cut over undecided pixels.
    undecided.swap(undecided_);
    if (errorShown_) return;
    if (cutSlot_ < 0) {
        if (!undecided.empty()) parts_.prompt.Show(undecided, PromptBackground::ButtonFace);
        return;
    }
    parts_.prompt.Show(CutSlotMessage(cutSlot_, kMaxSlotSamples), PromptBackground::ButtonFace);
}

void PlotController::StopPlotting() {
    plottingActive_ = false;
    parts_.plotButton->setText(kPlotCaption);
}

void PlotController::ReportSyntaxError(int slot, const PlotSlotResult& result) {
    parts_.prompt.Show(SyntaxErrorMessage(result.error), PromptBackground::Error);
    const std::string tip = SyntaxErrorToolTip(result.error);
    // An empty tip leaves the tooltip as it was.
    if (!tip.empty()) parts_.prompt.SetToolTip(tip);
    parts_.rows.MarkSyntaxError(slot, result.inYText);
    parts_.pointerOwner->unsetCursor();
}

}  // namespace qv
