/*
 * Runs the Slope, Tangent and Normal commands on one slot through a single PickPoint whose preview
 * redraws for each candidate parameter. SlopeRun compiles the slot once and gives every preview
 * its sample, slope and parameter text. Slope circles the point and writes dy/dx. Tangent and
 * Normal dot the point and draw a dotted line across the window with its equation, built by
 * LineEquationText and DrawLineAcross.
 */
#include "tools/slope_tools.h"

#include <cmath>

#include "expr/number_text.h"
#include "expr/slope.h"
#include "tools/plot_marks.h"

namespace qv {

namespace {

constexpr std::string_view kEquationPattern = "0.00000";

// One run's slot and what every preview needs of it.
struct SlopeRun {
    ToolSession& session;
    FunctionSlot slot;
    std::string label;  // "X = ", "A = " or "T = "
    // This default uses session and slot, so those members must stay declared before it.
    CompiledCurve curve = session.CompileSlot(slot);

    SlotPoint Sample(double q) { return curve.At(q); }
    Slope SlopeAt(double q) { return SlopeOf(curve, q); }
    std::string Parameter(double q) const { return label + FormatPattern(q, kParameterPattern); }
};

void SlopePreview(SlopeRun& run, double q) {
    run.session.prompt().SetText(run.Parameter(q) + "    dy/dx = " + SlopeText(run.SlopeAt(q)));
    const SlotPoint p = run.Sample(q);
    Canvas& plot = run.session.plot();
    // The circle appears only at a markable pixel, but the dy/dx text is shown either way.
    if (const auto at = MarkablePixel(run.session.Window(), plot, p)) {
        plot.Circle(at->x, at->y, run.slot.settings.width + 1);
    }
}

void VerticalLineAt(Canvas& plot, int px) { plot.Line(px, 0, px, plot.Height()); }

std::string VerticalText(const SlopeRun& run, double q, double x0) {
    return run.Parameter(q) + ",   X = " + FormatPattern(x0, kParameterPattern);
}

// The tangent's line, or nothing but the parameter and "DNE" when the curve has no slope there.
void TangentThrough(SlopeRun& run, double q, const SlotPoint& p, const Slope& s) {
    Canvas& plot = run.session.plot();
    // An infinite slope becomes a vertical line through the point's rounded column, and the text
    // gives that X.
    if (s.kind == Slope::Kind::Infinite) {
        VerticalLineAt(plot, RoundedPixel(run.session.Window(), plot, p.x, p.y).x);
        run.session.prompt().SetText(VerticalText(run, q, p.x));
        return;
    }
    if (!s.exists()) {
        run.session.prompt().SetText(run.Parameter(q) + ",   " + std::string(kSlopeDoesNotExist));
        return;
    }
    const double m = s.value;
    run.session.prompt().SetText(run.Parameter(q) + LineEquationText(p.x, p.y, m));
    DrawLineAcross(plot, run.session.Window(), p.x, p.y, m);
}

// A horizontal tangent, or none at all ("DNE"), gives a vertical normal.
void NormalThrough(SlopeRun& run, double q, const SlotPoint& p, const Slope& s) {
    Canvas& plot = run.session.plot();
    // For an infinite slope, v is never used: the normal is then horizontal, with m equal to 0.
    const double v = s.value;
    const bool infinite = s.kind == Slope::Kind::Infinite;
    if (v == 0 && !infinite) {
        VerticalLineAt(plot, RoundedPixel(run.session.Window(), plot, p.x, p.y).x);
        run.session.prompt().SetText(VerticalText(run, q, p.x));
        return;
    }
    // For example, a tangent slope of 2 gives a normal slope of -0.5.
    const double m = infinite ? 0.0 : -1 / v;
    run.session.prompt().SetText(run.Parameter(q) + LineEquationText(p.x, p.y, m));
    DrawLineAcross(plot, run.session.Window(), p.x, p.y, m);
}

void LinePreview(SlopeRun& run, SlopeCommand command, double q) {
    const SlotPoint p = run.Sample(q);
    Canvas& plot = run.session.plot();
    const auto at = MarkablePixel(run.session.Window(), plot, p);
    // With no value, or outside the window, only the parameter is shown: no dot and no line.
    if (!at) {
        run.session.prompt().SetText(run.Parameter(q));
        return;
    }
    DrawDot(plot, *at, run.slot.settings.width + 3);
    plot.drawStyle = DrawStyle::Dotted;
    const Slope s = run.SlopeAt(q);
    if (command == SlopeCommand::Tangent) {
        TangentThrough(run, q, p, s);
    } else {
        NormalThrough(run, q, p, s);
    }
    plot.drawStyle = DrawStyle::Solid;
}

}  // namespace

std::string LineEquationText(double x0, double y0, double m) {
    // This is the intercept of the line through (x0, y0). For example, x0 = 1, y0 = 3 and m = 2
    // give b = 1, written after "+ ". A negative b is written as its absolute value after "- ". A
    // b of 0 adds nothing, so the text ends with "*X ".
    const double b = y0 - m * x0;
    std::string intercept;
    if (b < 0) intercept = "- " + FormatPattern(std::fabs(b), kEquationPattern);
    if (b > 0) intercept = "+ " + FormatPattern(b, kEquationPattern);
    return ",   Y = " + FormatPattern(m, kEquationPattern) + "*X " + intercept;
}

void DrawLineAcross(Canvas& surface, const ViewWindow& w, double x0, double y0, double m) {
    const double width = surface.Width();
    const double height = surface.Height();
    auto rowOf = [&](double y) { return (w.ymax - y) * height / (w.ymax - w.ymin); };
    auto columnOf = [&](double x) { return (x - w.xmin) * width / (w.xmax - w.xmin); };
    struct End {
        double column, row;
    };
    // An end beyond the top or bottom is slid along the line to the edge it crosses. With y in
    // [-10,10], x in [-10,10] and y = 2x, the left end's y = -20 lies below, so it moves to x = -5
    // on the bottom row. A horizontal line is never moved.
    auto onEdges = [&](End e) {
        if (m == 0) return e;
        if (e.row < 0) return End{columnOf(x0 + (w.ymax - y0) / m), 0};
        if (e.row > height) return End{columnOf(x0 + (w.ymin - y0) / m), height};
        return e;
    };
    const End left = onEdges({0, rowOf(y0 + m * (w.xmin - x0))});
    const End right = onEdges({width, rowOf(y0 + m * (w.xmax - x0))});
    surface.Line(left.column, left.row, right.column, right.row);
}

void RunSlopeCommand(ToolSession& session, SlopeCommand command) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0) return;
    SlopeRun run{session, session.Slot(slot), ParameterLetter(session.Slot(slot).settings.mode) + " = "};
    auto preview = [&](double q) {
        if (command == SlopeCommand::Slope) {
            SlopePreview(run, q);
        } else {
            LinePreview(run, command, q);
        }
    };
    // When no point is picked, the run returns before EndTool and before the background is reset.
    if (!session.PickPoint(session.PickSpanOf(slot), RestoreFrom::Storage, run.label, preview)) return;
    session.EndTool();
    session.prompt().SetBackground(PromptBackground::ButtonFace);
    // The slope's marker goes; only its text stays.
    if (command == SlopeCommand::Slope) session.Restore(RestoreFrom::Storage);
}

}  // namespace qv
