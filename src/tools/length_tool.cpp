/*
 * Measures a slot's curve length between two picked parameters while drawing it. RunLength begins
 * the tool, PickBounds asks for both ends while ParameterPreview shows each candidate, and
 * MeasureAndTrace sums the length with ArcLengthSum, handing each point it samples to a Trace that
 * draws it.
 */
#include "tools/length_tool.h"

#include "expr/number_text.h"
#include "expr/sums.h"
#include "tools/sum_session.h"

namespace qv {

namespace {

struct LengthRun {
    ToolSession& session;
    FunctionSlot slot;
    // Members are built in declaration order, so `curve` must stay below `session` and `slot`,
    // which it reads.
    CompiledCurve curve = session.CompileSlot(slot);

    SlotPoint Sample(double q) { return curve.At(q); }
};

void ParameterPreview(LengthRun& run, std::string_view bound, double q) {
    run.session.prompt().SetText(std::string(bound) + FormatPattern(q, kParameterPattern));
    Canvas& plot = run.session.plot();
    // The dot is drawn only when MarkablePixel gives a pixel; otherwise the prompt shows the
    // parameter alone.
    if (const auto at = MarkablePixel(run.session.Window(), plot, run.Sample(q))) {
        DrawDot(plot, *at, run.slot.settings.width + 3);
    }
}

// Only samples strictly inside the window are drawn; the trace joins each to the previous one
// inside and begins at the first inside, wherever that lies.
class Trace {
public:
    Trace(Canvas& plot, const ViewWindow& w) : plot_(plot), w_(w) {}

    void To(const SlotPoint& p) {
        // A skipped point does not lift the pen, so the next inside point is joined straight
        // across the gap.
        if (!StrictlyInside(w_, p.x, p.y)) return;
        const MarkPixel at = RoundedPixel(w_, plot_, p.x, p.y);
        if (started_) {
            plot_.LineTo(at.x, at.y);
        } else {
            plot_.currentX = at.x;
            plot_.currentY = at.y;
            started_ = true;
        }
    }

private:
    Canvas& plot_;
    ViewWindow w_;
    bool started_ = false;
};

std::optional<double> MeasureAndTrace(LengthRun& run, Bounds bounds) {
    Canvas& plot = run.session.plot();
    plot.drawWidth = run.slot.settings.width;
    plot.foreColor = kToolPenBlack;
    Trace trace(plot, run.session.Window());
    // The lower bound is fed first, so when it lies inside the window the trace starts exactly
    // there.
    trace.To(run.Sample(bounds.a));
    const SumWatch watch = StartWorking(run.session, [&](const SlotPoint& p, double) { trace.To(p); });
    return ArcLengthSum(bounds.a, bounds.b, run.curve, watch);
}

}  // namespace

void RunLength(ToolSession& session) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0) return;
    LengthRun run{session, session.Slot(slot)};
    const std::string typedLabel = ParameterLetter(run.slot.settings.mode) + " = ";
    const auto bounds = PickBounds(
        session, session.PickSpanOf(slot), [&](std::string_view bound, double q) { ParameterPreview(run, bound, q); },
        typedLabel);
    if (!bounds) return;
    const auto length = MeasureAndTrace(run, *bounds);
    // No result is shown when the sum returns no length.
    if (!length) return;
    // The traced curve is put on the display before the result text appears.
    ComposeDisplay(session.surfaces());
    ShowResult(session, LengthResultText(*length));
}

}  // namespace qv
