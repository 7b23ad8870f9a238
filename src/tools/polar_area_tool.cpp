/*
 * Runs the polar Area tool. After BeginTool and the Polar mode check, PickBounds takes two angles
 * while AnglePreview draws a dot and a radius to the pole for each candidate. SweepAndShade then
 * sums the area with PolarAreaSum, drawing a shade-coloured radius for each sample it reports. If
 * either step returns nothing, the run stops with no result; otherwise the user is asked about
 * keeping the shading and the result text is shown.
 */
#include "tools/polar_area_tool.h"

#include "expr/number_text.h"
#include "expr/sums.h"
#include "tools/sum_session.h"

namespace qv {

namespace {

struct PolarAreaRun {
    ToolSession& session;
    FunctionSlot slot;
    // This default uses session and slot, so those members must stay declared before it.
    CompiledCurve curve = session.CompileSlot(slot);

    SlotPoint Sample(double q) { return curve.At(q); }
};

// From the point's whole pixel to the pole's exact position, whether or not either is in view.
void RadiusFrom(Canvas& plot, const ViewWindow& w, const SlotPoint& p) {
    const MarkPixel at = LimitedPixel(w, plot, p.x, p.y);
    plot.Line(at.x, at.y, LimitedColumn(w, plot, 0), LimitedRow(w, plot, 0));
}

void AnglePreview(PolarAreaRun& run, std::string_view bound, double q) {
    run.session.prompt().SetText(std::string(bound) + FormatPattern(q, kParameterPattern));
    const SlotPoint p = run.Sample(q);
    // A sample without value shows only the angle text, with no dot or radius.
    if (p.errorClass != ErrorClass::None) return;
    Canvas& plot = run.session.plot();
    const ViewWindow w = run.session.Window();
    DrawDot(plot, LimitedPixel(w, plot, p.x, p.y), run.slot.settings.width + 3);
    RadiusFrom(plot, w, p);
}

std::optional<double> SweepAndShade(PolarAreaRun& run, Bounds bounds) {
    Canvas& plot = run.session.plot();
    const SumWatch watch = StartWorking(run.session, [&](const SlotPoint& p, double) {
        plot.drawWidth = 1;
        plot.foreColor = kPolarShade;
        RadiusFrom(plot, run.session.Window(), p);
    });
    return PolarAreaSum(bounds.a, bounds.b, run.curve, watch);
}

}  // namespace

void RunPolarArea(ToolSession& session) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0 || !session.RequireMode(slot, PlotMode::Polar)) return;
    PolarAreaRun run{session, session.Slot(slot)};
    const auto bounds = PickBounds(session, session.PickSpanOf(slot),
                                   [&](std::string_view bound, double q) { AnglePreview(run, bound, q); });
    if (!bounds) return;
    const auto area = SweepAndShade(run, *bounds);
    if (!area) return;
    AskKeepShading(session, settings_file::kPolarAreaKeepShade);
    ShowResult(session, PolarAreaResultText(bounds->a, bounds->b, *area));
}

}  // namespace qv
