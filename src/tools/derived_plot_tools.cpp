#include "tools/derived_plot_tools.h"

#include <cmath>

#include "expr/derived_curves.h"
#include "expr/number_text.h"
#include "expr/slope.h"
#include "tools/plot_marks.h"
#include "tools/sum_session.h"

namespace qv {

namespace {

constexpr std::string_view kStartLabel = "Starting Point: X = ";

struct DerivedRun {
    ToolSession& session;
    int index = 0;
    FunctionSlot slot;
    ViewWindow w;
    int width = 0;  // columns 0..width are drawn
    int height = 0;
    CompiledCurve curve = session.CompileSlot(slot);

    SlotPoint Sample(double q) { return curve.At(q); }
    double ColumnX(int column) const { return w.xmin + column * (w.xmax - w.xmin) / width; }
    CurveRow RowOf(double v) const { return DerivedCurveRow(v, w.ymin, w.ymax, height, slot.settings.width); }
    // The column position of x, not rounded.
    double ColumnOf(double x) const { return (x - w.xmin) * width / (w.xmax - w.xmin); }
};

// The slot's rectangular row and the pen, ready to draw; nothing when the run ended already.
std::optional<DerivedRun> BeginDerivedRun(ToolSession& session) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0 || !session.RequireMode(slot, PlotMode::Rectangular)) return std::nullopt;
    const Canvas& plot = session.plot();
    return DerivedRun{session, slot, session.Slot(slot), session.Window(), plot.Width(), plot.Height()};
}

void PreparePen(DerivedRun& run, std::uint32_t colour, std::string_view text) {
    Canvas& plot = run.session.plot();
    plot.foreColor = colour;
    plot.drawWidth = run.slot.settings.width;
    run.session.prompt().SetBackground(PromptBackground::ButtonFace);
    run.session.prompt().SetText(std::string(text));
}

void FinishDerivedRun(DerivedRun& run) {
    run.session.prompt().SetText("");
    run.session.prompt().SetBackground(PromptBackground::ButtonFace);
    run.session.EndTool();
}

// The pen lifts where the slope is "DNE" or "Infinite"; a value beyond the y range is drawn at
// the row just off that edge, so the curve runs off the edge and comes back in from it.
class SlopePen {
public:
    explicit SlopePen(Canvas& plot) : plot_(plot) {}

    void Up() { down_ = false; }

    void At(int column, CurveRow r) {
        if (r.band == CurveBand::Inside) {
            if (down_) {
                plot_.LineTo(column, r.row);
            } else {
                MoveTo(column, r.row);
            }
        } else {
            if (down_) plot_.LineTo(column - 1, r.row);
            MoveTo(column, r.row);
        }
        down_ = true;
    }

private:
    void MoveTo(double x, double y) {
        plot_.currentX = x;
        plot_.currentY = y;
    }

    Canvas& plot_;
    bool down_ = false;
};

void StartPreview(DerivedRun& run, double q) {
    run.session.prompt().SetText(std::string(kStartLabel) + FormatPattern(q, kParameterPattern));
    const SlotPoint p = run.Sample(q);
    if (p.errorClass != ErrorClass::None || !(run.w.ymin < p.y && p.y < run.w.ymax)) return;
    Canvas& plot = run.session.plot();
    plot.drawWidth = 1;
    const MarkPixel at = LimitedPixel(run.w, plot, p.x, p.y);
    plot.Circle(at.x, at.y, run.slot.settings.width + 1);
}

// One sweep of the left-end rectangle sum from the start column, drawing as it goes: forward
// adds y * dx column by column, backward subtracts. False after Esc (the tool cancelled).
bool SweepIntegral(DerivedRun& run, double start, int direction) {
    Canvas& plot = run.session.plot();
    const double dx = (run.w.xmax - run.w.xmin) / run.width;
    plot.currentX = run.ColumnOf(start);
    plot.currentY = run.w.ymax * run.height / (run.w.ymax - run.w.ymin);
    const int first = static_cast<int>(std::floor(run.ColumnOf(start)));
    const int last = direction > 0 ? run.width : 0;
    double sum = 0;
    for (int i = first; direction > 0 ? i <= last : i >= last; i += direction) {
        if (!run.session.KeepComputing()) return false;
        sum += direction * run.Sample(run.ColumnX(i)).y * dx;
        plot.LineTo(i, run.RowOf(sum).row);
    }
    return true;
}

}  // namespace

void RunDerivativePlot(ToolSession& session) {
    auto run = BeginDerivedRun(session);
    if (!run) return;
    PreparePen(*run, DerivativeColour(run->slot.settings.color), "Plotting...");
    SlopePen pen(session.plot());
    for (int i = 0; i <= run->width; ++i) {
        if (!session.KeepComputing()) return;
        const Slope s = SlopeOf(run->curve, run->ColumnX(i));
        if (s.kind == Slope::Kind::DoesNotExist || s.kind == Slope::Kind::Infinite) {
            pen.Up();
        } else {
            pen.At(i, run->RowOf(s.value));
        }
    }
    FinishDerivedRun(*run);
}

void RunIntegralPlot(ToolSession& session) {
    auto run = BeginDerivedRun(session);
    if (!run) return;
    const auto start = session.PickPoint(session.PickSpanOf(run->index), RestoreFrom::Storage, kStartLabel,
                                         [&](double q) { StartPreview(*run, q); });
    if (!start) return;
    session.Restore(RestoreFrom::Storage);  // the start keeps no marker
    if (*start > run->w.xmax || *start < run->w.xmin) {
        session.prompt().SetText("Starting Point must be inside the current window.");
        session.prompt().SetBackground(PromptBackground::Error);
        session.EndTool();
        return;
    }
    PreparePen(*run, IntegralColour(run->slot.settings.color), "Working...");
    // Both sweeps start at the picked start itself, also where the function has no value.
    if (!SweepIntegral(*run, *start, +1) || !SweepIntegral(*run, *start, -1)) return;
    FinishDerivedRun(*run);
}

}  // namespace qv
