#include "tools/rect_sum_tools.h"

#include "expr/number_text.h"
#include "tools/sum_session.h"

namespace qv {

namespace {

struct RectSumRun {
    ToolSession& session;
    FunctionSlot slot;
    CompiledCurve curve = session.CompileSlot(slot);

    SlotPoint Sample(double q) { return curve.At(q); }
};

// The vertical line from the sample down (or up) to the x axis: from the curve when it is
// strictly between Ymin and Ymax, else from the edge it lies beyond. With a dot diameter, a dot
// at the curve first.
void LineToAxis(Canvas& plot, const ViewWindow& w, const SlotPoint& p, int dotDiameter = 0) {
    const double px = RoundHalfEven(LimitedColumn(w, plot, p.x));
    const double axisRow = LimitedRow(w, plot, 0);
    plot.drawWidth = 1;
    if (p.y <= w.ymin) {
        plot.Line(px, plot.Height(), px, axisRow);
    } else if (p.y >= w.ymax) {
        plot.Line(px, 0, px, axisRow);
    } else {
        const MarkPixel at{static_cast<int>(px), static_cast<int>(RoundHalfEven(LimitedRow(w, plot, p.y)))};
        if (dotDiameter > 0) DrawDot(plot, at, dotDiameter);
        plot.Line(at.x, at.y, px, axisRow);
    }
}

void BoundMarks(RectSumRun& run, std::string_view bound, double q) {
    run.session.prompt().SetText(std::string(bound) + FormatPattern(q, kParameterPattern));
    const SlotPoint p = run.Sample(q);
    if (p.errorClass != ErrorClass::None) return;
    LineToAxis(run.session.plot(), run.session.Window(), p, run.slot.settings.width + 3);
}

// The sum with a strip drawn for every interior sample; nothing after Esc (the tool cancelled).
std::optional<double> SumAndShade(RectSumRun& run, TrapezoidKind kind, Bounds bounds) {
    Canvas& plot = run.session.plot();
    const SumWatch watch = StartWorking(run.session, [&](const SlotPoint& p, double term) {
        if (kind == TrapezoidKind::Signed) plot.foreColor = term < 0 ? kShadeRed : kShadeBlue;
        LineToAxis(plot, run.session.Window(), p);
    });
    if (kind == TrapezoidKind::Unsigned) plot.foreColor = kShadeBlue;
    return TrapezoidSum(kind, bounds.a, bounds.b, run.curve, watch);
}

}  // namespace

void RunRectangularSum(ToolSession& session, TrapezoidKind kind) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0 || !session.RequireMode(slot, PlotMode::Rectangular)) return;
    RectSumRun run{session, session.Slot(slot)};
    const auto bounds = PickBounds(session, session.PickSpanOf(slot),
                                   [&](std::string_view bound, double q) { BoundMarks(run, bound, q); });
    if (!bounds) return;
    const auto sum = SumAndShade(run, kind, *bounds);
    if (!sum) return;
    const bool integral = kind == TrapezoidKind::Signed;
    AskKeepShading(session, integral ? settings_file::kIntegralKeepShade : settings_file::kAreaKeepShade);
    ShowResult(session, integral ? IntegralResultText(bounds->a, bounds->b, *sum)
                                 : UnsignedAreaResultText(bounds->a, bounds->b, *sum));
}

}  // namespace qv
