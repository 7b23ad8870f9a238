#include "tools/rect_search_tools.h"

#include <optional>
#include <string>

#include "expr/compiled_curve.h"
#include "expr/number_text.h"

namespace qv {

namespace {

constexpr std::string_view kLeftLabel = "Left Bound: X = ";
constexpr std::string_view kRightLabel = "Right Bound: X = ";
constexpr std::string_view kExit = "exit";
// How far beyond the graph's edges a mark may be placed: further out it could not show anyway,
// and whole-pixel conversions of larger values would overflow.
constexpr double kMarkMargin = 1000;

double Limited(double position, int size) {
    if (!(position >= -kMarkMargin)) return -kMarkMargin;  // also a position that is not a number
    if (position > size + kMarkMargin) return size + kMarkMargin;
    return position;
}

int WholePixel(double position) { return static_cast<int>(RoundHalfEven(position)); }

// The row of every bound arrow's tip: a fifth of the way down the graph.
int ArrowRow(const Canvas& plot) { return WholePixel(plot.Height() / 5.0); }

// The row's F text read as a rectangular curve, compiled once for the run.
CompiledCurve RectangularCurve(ToolSession& session, const FunctionSlot& row) {
    return CompiledCurve(session.evaluator(), PlotMode::Rectangular, row.fText);
}

SlotSampler SamplerOf(CompiledCurve& curve) {
    return [&curve](double q) { return curve.At(q); };
}

// Draws a candidate bound's marks; `side` is the arrow's ("R" for the left bound, "L" for the right).
using BoundMark = std::function<void(double q, std::string_view side)>;

struct Bounds {
    double left = 0, right = 0;
};

// The left and the right bound; the left one's marks stay in view while the right one is picked.
// Nothing after Esc, the tool then already cancelled.
std::optional<Bounds> PickBounds(ToolSession& session, PickSpan span, const BoundMark& mark) {
    auto preview = [&session, &mark](std::string_view label, std::string_view side) {
        return [&session, &mark, label, side](double q) {
            session.prompt().SetText(std::string(label) + FormatPattern(q, kParameterPattern));
            mark(q, side);
        };
    };
    const auto left = session.PickPoint(span, RestoreFrom::Storage, kLeftLabel, preview(kLeftLabel, "R"));
    if (!left) return std::nullopt;
    SavePlotStage(session.surfaces());
    const auto right = session.PickPoint(span, RestoreFrom::Stage, kRightLabel, preview(kRightLabel, "L"));
    if (!right) return std::nullopt;
    return Bounds{*left, *right};
}

// A bound of Zero, Minimum or Maximum: a circle on the curve and the arrow on its column, nothing
// where the curve has no value. Maximum circles a point above or below the window too, at the
// limited position, so that part of a circle just above the top edge shows.
void MarkSearchBound(ToolSession& session, const FunctionSlot& row, CompiledCurve& curve, RectSearch search, double q,
                     std::string_view side) {
    const SlotPoint p = curve.At(q);
    if (p.errorClass != ErrorClass::None) return;
    Canvas& plot = session.plot();
    const ViewWindow w = session.Window();
    const PixelPoint at = WindowToPixel(w, plot.Width(), plot.Height(), p.x, p.y);
    const int px = WholePixel(Limited(at.px, plot.Width()));
    const int py = WholePixel(Limited(at.py, plot.Height()));
    if (search == RectSearch::Maximum || (w.ymin < p.y && p.y < w.ymax)) plot.Circle(px, py, row.settings.width + 1);
    DrawBoundArrow(session.surfaces(), px, ArrowRow(plot), side);
}

// An Intersection bound: the arrow and a line down the whole graph, whatever the curves do there.
void MarkIntersectionBound(ToolSession& session, double q, std::string_view side) {
    Canvas& plot = session.plot();
    const int px = WholePixel(Limited(WorldToPixelX(session.Window(), plot.Width(), q), plot.Width()));
    DrawBoundArrow(session.surfaces(), px, ArrowRow(plot), side);
    plot.Line(px, 0, px, plot.Height());
}

// Every ending but a result: the marks wiped and the reason shown (on red unless it is blank).
void EndWithout(ToolSession& session, const std::string& text) {
    session.EndTool();
    RestorePlot(session.surfaces(), 0, 0);
    session.prompt().SetText(text);
    session.prompt().SetBackground(text.empty() ? PromptBackground::ButtonFace : PromptBackground::Error);
}

// The bound marks replaced by the crossed circle at (x, markY) and the result text.
void EndWithResult(ToolSession& session, const SearchResult& result, double markY) {
    RestorePlot(session.surfaces(), 0, 0);
    Canvas& plot = session.plot();
    plot.foreColor = kToolPenBlack;
    plot.drawWidth = 1;
    const PixelPoint centre = WindowToPixel(session.Window(), plot.Width(), plot.Height(), result.x, markY);
    DrawCrossedCircle(plot, centre.px, centre.py);
    session.prompt().SetText(result.text);
    session.EndTool();
    session.prompt().SetBackground(PromptBackground::ButtonFace);
}

SearchResult Search(RectSearch search, const SlotSampler& f, Bounds b) {
    switch (search) {
        case RectSearch::Zero: {
            BisectionMemory memory;
            return FindZero(f, b.left, b.right, memory);
        }
        case RectSearch::Minimum: return FindExtremum(f, Extremum::Minimum, b.left, b.right);
        case RectSearch::Maximum: break;
    }
    return FindExtremum(f, Extremum::Maximum, b.left, b.right);
}

// One of the Intersection's function prompts. The answer is stored before anything checks it;
// one that is not a number from 1 to 4 picks function 1. Nothing on Esc (or "exit").
std::optional<int> AskIntersectionSlot(ToolSession& session, const IniKey& key, std::string_view question) {
    const std::string fallback = session.settings().readText(key);
    const std::string answer =
        session.AskPrompt(std::string(question) + " [1 to 4] <" + fallback + ">: ", fallback);
    if (answer == kExit || !session.state().active) return std::nullopt;
    const double n = RoundHalfEven(ReadLeadingNumber(answer) - 1);
    const int slot = n >= 0 && n <= 3 ? static_cast<int>(n) : 0;
    session.settings().writeNumber(key, slot + 1);
    return slot;
}

// The reason a slot cannot take part, or "" when it can.
std::string IntersectionRefusal(const FunctionSlot& row) {
    if (row.settings.mode != PlotMode::Rectangular) return "Function Type Mismatch";
    if (!row.enabled) return "Function is not enabled";
    return "";
}

// Both slots' restricted domains narrow the sweep; without any, it is the window's X range.
PickSpan IntersectionSpan(const ViewWindow& w, const SlotSettings& first, const SlotSettings& second) {
    if (first.restricted != 0) {
        PickSpan span{first.min, first.max};
        if (second.restricted != 0) {
            if (second.min > span.lo) span.lo = second.min;
            if (second.max < span.hi) span.hi = second.max;
        }
        return span;
    }
    if (second.restricted != 0) return {second.min, second.max};
    return {w.xmin, w.xmax};
}

// The reason the pair cannot be used, checked in this order, or "" when it can.
std::string SecondSlotRefusal(const FunctionSlot& row, int first, int second) {
    std::string refusal = IntersectionRefusal(row);
    if (refusal.empty() && second == first) refusal = "Must choose two different functions";
    return refusal;
}

// Asks for both functions; nothing when the run has ended (Esc, or a refusal shown).
std::optional<std::pair<int, int>> AskIntersectionSlots(ToolSession& session) {
    std::string ending;
    const auto first = AskIntersectionSlot(session, settings_file::kIntersectFirst, "First Function Number?");
    if (first) ending = IntersectionRefusal(session.Slot(*first));
    std::optional<int> second;
    if (first && ending.empty()) {
        second = AskIntersectionSlot(session, settings_file::kIntersectSecond, "Second Function Number?");
        if (second) ending = SecondSlotRefusal(session.Slot(*second), *first, *second);
    }
    if (!second || !ending.empty()) {
        EndWithout(session, ending);
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

}  // namespace

void DrawCrossedCircle(Canvas& surface, double cx, double cy) {
    cx = Limited(cx, surface.Width());
    cy = Limited(cy, surface.Height());
    surface.Circle(cx, cy, 6);
    surface.Line(cx - 4, cy - 4, cx + 5, cy + 5);
    surface.Line(cx - 4, cy + 4, cx + 5, cy - 5);
}

void RunRectSearch(ToolSession& session, RectSearch search) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0 || !session.RequireMode(slot, PlotMode::Rectangular)) return;
    const FunctionSlot row = session.Slot(slot);
    CompiledCurve curve = RectangularCurve(session, row);
    const auto bounds = PickBounds(session, session.PickSpanOf(slot), [&](double q, std::string_view side) {
        MarkSearchBound(session, row, curve, search, q, side);
    });
    if (!bounds) return;
    const SearchResult result = Search(search, SamplerOf(curve), *bounds);
    if (!result.found) return EndWithout(session, result.text);
    // A zero is marked on the x axis.
    EndWithResult(session, result, search == RectSearch::Zero ? 0.0 : result.y);
}

void RunRectIntersection(ToolSession& session) {
    session.StartTool(kIntersectionPen);
    const auto chosen = AskIntersectionSlots(session);
    if (!chosen) return;
    const FunctionSlot first = session.Slot(chosen->first);
    const FunctionSlot second = session.Slot(chosen->second);
    const PickSpan span = IntersectionSpan(session.Window(), first.settings, second.settings);
    const auto bounds =
        PickBounds(session, span, [&](double q, std::string_view side) { MarkIntersectionBound(session, q, side); });
    if (!bounds) return;
    session.plot().foreColor = kToolPenBlack;
    // Each run starts its midpoint at 0.
    BisectionMemory memory;
    CompiledCurve firstCurve = RectangularCurve(session, first);
    CompiledCurve secondCurve = RectangularCurve(session, second);
    const SearchResult result =
        FindIntersection(SamplerOf(firstCurve), SamplerOf(secondCurve), bounds->left, bounds->right, memory);
    if (!result.found) return EndWithout(session, result.text);
    EndWithResult(session, result, result.y);
}

}  // namespace qv
