#include "view/reliable_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "expr/interval/interval_ops.h"
#include "expr/script/builtins.h"

namespace qv {

namespace {

using interval::Enclosure;
using interval::Interval;
using Outcome = PlotSlotResult::Outcome;

// Enclosures one column or parameter step may cost before the pieces left are drawn whole.
constexpr int kPieceBudget = 64;
// Enclosures one column or step may cost on pieces that may jump: past it they are drawn as a
// sliver is, so a text that may jump everywhere (x^x below 0) cannot hold the plot for minutes.
constexpr int kJumpBudget = 4 * kPieceBudget;
// A piece that may jump is cut down to this share of its column or step, and then only the
// values at its two ends are drawn.
constexpr double kSliver = 1.0 / (1 << 20);

// Where a piece of the parameter lands: a box of pixels, or nothing.
struct PixelBox {
    double left, right, top, bottom;  // unrounded pixel coordinates
    bool defined;                     // somewhere inside
    bool continuous;                  // and without a jump
    bool whole;                       // defined everywhere inside
};

// The row of the curve at one end of a piece, from the point evaluation: not asked yet, or no
// value there.
constexpr double kNotAsked = std::numeric_limits<double>::quiet_NaN();
constexpr double kNoValue = -std::numeric_limits<double>::infinity();

struct Piece {
    Interval q;
    PixelBox box;
    double rowLo = kNotAsked, rowHi = kNotAsked;  // the rows at q.lo and q.hi (rectangular)
};

// A run of rows [first, last] of one pixel column.
struct RowRun {
    long long column, first, last;
};

// Runs a polar or parametric slot holds before drawing them: enough that the runs of many steps
// crossing one column are joined, few enough that a yield shows the curve nearly up to date.
constexpr std::size_t kRunsHeld = 512;

// Orders the pieces by the part of the surface their boxes cover: the tallest piece is cut
// first, so the budget goes where the picture is least certain.
struct SmallerOnSurface {
    int width, height;
    double Extent(const PixelBox& b) const {
        return std::min(b.bottom, height + 0.5) - std::max(b.top, -0.5) + std::min(b.right, width + 0.5) -
               std::max(b.left, -0.5);
    }
    bool operator()(const Piece& a, const Piece& b) const { return Extent(a.box) < Extent(b.box); }
};

// One slot's pieces and the pixels they mark.
class ReliableRun {
public:
    ReliableRun(IntervalCurve& curve, const SlotSettings& settings, const PlotTarget& target)
        : curve_(curve),
          settings_(settings),
          target_(target),
          width_(target.plot.Width()),
          height_(target.plot.Height()),
          smaller_{width_, height_} {
        target_.plot.foreColor = settings.color;
        target_.plot.drawWidth = settings.width;
    }

    PlotSlotResult Rectangular();
    PlotSlotResult Swept(long long maxSamples);

private:
    bool BeginStep() {
        if (!target_.plottingActive || target_.pump.closing()) return false;
        target_.pump.yieldBusy();
        return true;
    }

    // The pixel box of the curve over q, or the syntax error that stops the slot.
    std::optional<PixelBox> BoxOf(Interval q);
    // Cuts the span into pieces and draws them; false when a syntax error stopped it. `rowLo`
    // and `rowHi` are the rows of the values at its ends where they are known.
    bool DrawSpan(Interval q, double sliver, double rowLo = kNotAsked, double rowHi = kNotAsked);
    void DrawBox(const PixelBox& box);
    void DrawEnds(Interval q);
    bool SpansItsEnds(Piece& piece);
    bool DrawMonotone(const Piece& piece);
    Enclosure EndEnclosure(double q);
    double RowAt(double q, double& row);
    // The rows of the values at the column edges, from the point evaluation of all of them.
    void EvaluateEdges(double first, double dx);
    // A rectangular column's pieces share their pixel column: their runs of rows are drawn
    // once, joined where they meet.
    void DrawRuns();
    PlotSlotResult SweptSteps(long long maxSamples);
    // Cuts the piece in two and queues the halves; false when a syntax error stopped it.
    bool PushHalves(const Piece& piece, double rowMid, int& spent);

    double PixelX(double x) const { return WorldToPixelX(target_.window, width_, x); }
    double PixelY(double y) const { return WorldToPixelY(target_.window, height_, y); }

    IntervalCurve& curve_;
    const SlotSettings& settings_;
    const PlotTarget& target_;
    int width_, height_;
    SmallerOnSurface smaller_;
    std::int16_t error_ = 0;
    bool errorInY_ = false;
    double column_ = 0;  // the rectangular column being drawn
    std::vector<Piece> pieces_;  // kept between spans, so a span allocates nothing
    std::vector<RowRun> runs_;   // the rows to draw, joined where they meet in a column
    // The last swept span was cut at once: the next, as long, most likely is too, so it starts
    // in halves and its own enclosure is not asked for.
    bool cutWhole_ = false;
    std::vector<double> edges_, edgeRows_;
    std::vector<EvalResult> edgeValues_;
    // The last enclosures at single ends: a column shares its edges with its neighbours and a
    // piece its middle with its other half.
    struct EndValue {
        double q = std::numeric_limits<double>::quiet_NaN();
        Enclosure enclosure;
    };
    std::array<EndValue, 4> ends_{};
    unsigned nextEnd_ = 0;
};

std::optional<PixelBox> ReliableRun::BoxOf(Interval q) {
    const auto fail = [this](const Enclosure& e, bool inY) {
        error_ = static_cast<std::int16_t>(e.syntaxError);
        errorInY_ = inY;
        return std::nullopt;
    };
    const Enclosure f = curve_.F(q);
    if (f.syntaxError) return fail(f, false);
    Enclosure x, y;
    switch (curve_.mode()) {
        case PlotMode::Rectangular:
            x = {q, interval::Domain::Everywhere, true, 0};
            y = f;
            break;
        case PlotMode::Polar: {
            // x = r cos a, y = r sin a, over ranges.
            const interval::Value r{f.value.lo, f.value.hi, f.domain == interval::Domain::Everywhere,
                                    f.domain != interval::Domain::Nowhere, f.continuous};
            const interval::Value a = interval::Value::Of(q.lo, q.hi);
            const interval::Value cosA = interval::Builtin(script::kCos, &a, 1);
            const interval::Value sinA = interval::Builtin(script::kSin, &a, 1);
            const interval::Value px = interval::Mul(r, cosA), py = interval::Mul(r, sinA);
            const auto toEnclosure = [](const interval::Value& v) {
                return Enclosure{{v.lo, v.hi},
                                 !v.some ? interval::Domain::Nowhere
                                         : (v.all ? interval::Domain::Everywhere : interval::Domain::Partly),
                                 v.cont,
                                 0};
            };
            x = toEnclosure(px);
            y = toEnclosure(py);
            break;
        }
        default:
            x = f;
            y = curve_.Y(q);
            if (y.syntaxError) return fail(y, true);
            break;
    }
    PixelBox box{};
    box.defined = x.domain != interval::Domain::Nowhere && y.domain != interval::Domain::Nowhere;
    box.whole = x.domain == interval::Domain::Everywhere && y.domain == interval::Domain::Everywhere;
    box.continuous = x.continuous && y.continuous;
    if (curve_.mode() == PlotMode::Rectangular) {
        box.left = box.right = column_;
    } else {
        box.left = PixelX(x.value.lo);
        box.right = PixelX(x.value.hi);
    }
    box.top = PixelY(y.value.hi);
    box.bottom = PixelY(y.value.lo);
    return box;
}

bool OffSurface(const PixelBox& b, int width, int height) {
    return b.right < -0.5 || b.left > width - 0.5 || b.bottom < -0.5 || b.top > height - 0.5;
}

// Small enough to draw as it is: within about two pixels each way (the pen is wider).
bool FitsPixel(const PixelBox& b) { return b.right - b.left <= 2.0 && b.bottom - b.top <= 2.0; }

// Rows first to last of pixel column c (a line leaves out its last pixel: one past the bottom).
void DrawRows(Surface& plot, long long c, long long first, long long last) {
    plot.Line(static_cast<double>(c), static_cast<double>(first), static_cast<double>(c),
              static_cast<double>(last + 1));
}

void ReliableRun::DrawBox(const PixelBox& b) {
    if (!b.defined || OffSurface(b, width_, height_)) return;
    const double lastRow = height_ - 0.5, lastColumn = width_ - 0.5;
    const double top = std::max(b.top, -0.5), bottom = std::min(b.bottom, lastRow);
    const double left = std::max(b.left, -0.5), right = std::min(b.right, lastColumn);
    const long long firstRow = std::llround(top), endRow = std::llround(bottom);
    if (curve_.mode() == PlotMode::Rectangular) {
        runs_.push_back({std::llround(column_), firstRow, endRow});
        return;
    }
    const long long firstColumn = std::llround(left), endColumn = std::llround(right);
    for (long long c = firstColumn; c <= endColumn; ++c) runs_.push_back({c, firstRow, endRow});
}

// Each column's runs are drawn once, those that overlap or touch as one line.
void ReliableRun::DrawRuns() {
    if (runs_.empty()) return;
    std::sort(runs_.begin(), runs_.end(), [](const RowRun& a, const RowRun& b) {
        return a.column != b.column ? a.column < b.column : a.first < b.first;
    });
    RowRun joined = runs_.front();
    for (const RowRun& run : runs_) {
        if (run.column != joined.column || run.first > joined.last + 1) {
            DrawRows(target_.plot, joined.column, joined.first, joined.last);
            joined = run;
        }
        joined.last = std::max(joined.last, run.last);
    }
    DrawRows(target_.plot, joined.column, joined.first, joined.last);
    runs_.clear();
}

// The values at the two ends of a sliver that may jump: each side's limit, never the bridge.
void ReliableRun::DrawEnds(Interval q) {
    for (const double end : {q.lo, q.hi}) {
        const std::optional<PixelBox> box = BoxOf(Interval::Point(end));
        if (box && box->whole && FitsPixel(*box)) DrawBox(*box);
    }
}

// A rectangular piece without a jump takes every value between those at its ends: when its
// enclosure is no taller than they span, give or take two pixels, its whole run of rows is true.
// The ends' values come from the point evaluation: they only decide whether the piece is cut,
// never which rows are drawn.
bool ReliableRun::SpansItsEnds(Piece& piece) {
    if (curve_.mode() != PlotMode::Rectangular || !piece.box.whole) return false;
    const double a = RowAt(piece.q.lo, piece.rowLo), b = RowAt(piece.q.hi, piece.rowHi);
    if (a == kNoValue || b == kNoValue) return false;
    return piece.box.bottom - piece.box.top <= std::fabs(a - b) + 2.0;
}

// A rectangular piece whose slope keeps one sign takes only the values between those at its
// ends: its rows are those the two end enclosures span, however tall its own enclosure is.
bool ReliableRun::DrawMonotone(const Piece& piece) {
    const PixelBox& b = piece.box;
    if (curve_.mode() != PlotMode::Rectangular || !b.whole || !b.continuous || curve_.Slope(piece.q) == 0) {
        return false;
    }
    const Enclosure lo = EndEnclosure(piece.q.lo), hi = EndEnclosure(piece.q.hi);
    if (!lo.everywhere() || !hi.everywhere()) return false;
    PixelBox box = b;
    box.top = std::max(b.top, PixelY(std::max(lo.value.hi, hi.value.hi)));
    box.bottom = std::min(b.bottom, PixelY(std::min(lo.value.lo, hi.value.lo)));
    DrawBox(box);
    return true;
}

Enclosure ReliableRun::EndEnclosure(double q) {
    for (const EndValue& known : ends_) {
        if (known.q == q) return known.enclosure;
    }
    EndValue& slot = ends_[nextEnd_++ % ends_.size()];
    slot = {q, curve_.F(Interval::Point(q))};
    return slot.enclosure;
}

double ReliableRun::RowAt(double q, double& row) {
    if (std::isnan(row)) {
        const EvalResult r = curve_.points().F(q);
        row = r.ok() ? PixelY(r.value) : kNoValue;
    }
    return row;
}

void ReliableRun::EvaluateEdges(double first, double dx) {
    const auto count = static_cast<std::size_t>(width_) + 2;
    edges_.resize(count);
    for (std::size_t i = 0; i < count; ++i) edges_[i] = first + static_cast<double>(i) * dx;
    edgeValues_.resize(count);
    curve_.points().F(edges_, edgeValues_);
    edgeRows_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const EvalResult& r = edgeValues_[i];
        edgeRows_[i] = r.ok() ? PixelY(r.value) : kNoValue;
    }
}

bool ReliableRun::PushHalves(const Piece& piece, double rowMid, int& spent) {
    const double mid = 0.5 * (piece.q.lo + piece.q.hi);
    const Piece halves[] = {{{piece.q.lo, mid}, {}, piece.rowLo, rowMid}, {{mid, piece.q.hi}, {}, rowMid, piece.rowHi}};
    for (Piece half : halves) {
        std::optional<PixelBox> box = BoxOf(half.q);
        if (!box) return false;
        half.box = *box;
        pieces_.push_back(half);
        std::push_heap(pieces_.begin(), pieces_.end(), smaller_);
        ++spent;
    }
    return true;
}

bool ReliableRun::DrawSpan(Interval span, double sliver, double rowLo, double rowHi) {
    pieces_.clear();
    int spent = 0;
    const bool swept = curve_.mode() != PlotMode::Rectangular;
    if (swept && cutWhole_) {
        if (!PushHalves({span, {}, rowLo, rowHi}, kNotAsked, spent)) return false;
        // Halves that together would not fit a pixel say the whole would have been cut too.
        const PixelBox &a = pieces_[0].box, &b = pieces_[1].box;
        cutWhole_ = !FitsPixel({std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.top, b.top),
                                std::max(a.bottom, b.bottom), true, true, true});
    } else {
        std::optional<PixelBox> first = BoxOf(span);
        if (!first) return false;
        pieces_.push_back({span, *first, rowLo, rowHi});
        spent = 1;
        cutWhole_ = false;
    }
    while (!pieces_.empty()) {
        std::pop_heap(pieces_.begin(), pieces_.end(), smaller_);
        Piece piece = pieces_.back();
        pieces_.pop_back();
        const PixelBox& b = piece.box;
        if (!b.defined || OffSurface(b, width_, height_)) continue;
        const bool tooThin = piece.q.width() <= sliver;
        double rowMid = kNotAsked;
        const double mid = 0.5 * (piece.q.lo + piece.q.hi);
        if (!b.continuous) {
            if (tooThin || spent >= kJumpBudget) {
                DrawEnds(piece.q);
                if (error_) return false;
                continue;
            }
        } else {
            bool whole = FitsPixel(b) || tooThin || spent >= kPieceBudget;
            if (!whole) {
                spent += 2;
                whole = SpansItsEnds(piece);
                if (!whole && DrawMonotone(piece)) continue;
                // Both halves would ask for the value in the middle.
                if (!whole && curve_.mode() == PlotMode::Rectangular && b.whole) RowAt(mid, rowMid);
            }
            if (whole) {
                DrawBox(b);
                continue;
            }
        }
        if (swept && piece.q.lo == span.lo && piece.q.hi == span.hi) cutWhole_ = true;
        if (!PushHalves(piece, rowMid, spent)) return false;
    }
    return true;
}

// Column c stands for the x values nearest to its sample point: half a column each way. Each
// column edge is computed once, so neighbouring columns meet exactly.
PlotSlotResult ReliableRun::Rectangular() {
    const ViewWindow& w = target_.window;
    const double dx = (w.xmax - w.xmin) / width_;
    const double firstEdge = w.xmin - 0.5 * dx;
    EvaluateEdges(firstEdge, dx);
    for (int c = 0; c <= width_; ++c) {
        if (!BeginStep()) return Finished(Outcome::Stopped);
        const auto i = static_cast<std::size_t>(c);
        Interval span{edges_[i], edges_[i + 1]};
        double rowLo = edgeRows_[i], rowHi = edgeRows_[i + 1];
        if (settings_.restricted != 0) {
            if (settings_.min > span.lo) {
                span.lo = settings_.min;
                rowLo = kNotAsked;
            }
            if (settings_.max < span.hi) {
                span.hi = settings_.max;
                rowHi = kNotAsked;
            }
            if (span.lo > span.hi) continue;
        }
        column_ = c;
        const bool drawn = DrawSpan(span, dx * kSliver, rowLo, rowHi);
        DrawRuns();
        if (!drawn) return SyntaxErrorIn(error_, errorInY_);
    }
    return Finished(Outcome::Completed);
}

// The runs still held are drawn however the sweep ends.
PlotSlotResult ReliableRun::Swept(long long maxSamples) {
    const PlotSlotResult result = SweptSteps(maxSamples);
    DrawRuns();
    return result;
}

// The parameter's domain in pieces of one step each, as the point plotter steps through it.
PlotSlotResult ReliableRun::SweptSteps(long long maxSamples) {
    const double step = settings_.step, first = settings_.min, last = settings_.max;
    if (!(step > 0) || !(last >= first)) return Finished(Outcome::Completed);
    long long steps = 0;
    for (double q = first; q <= last;) {
        if (steps++ == maxSamples) return Finished(Outcome::Cut);
        if (!BeginStep()) return Finished(Outcome::Stopped);
        const double next = std::min(q + step, last);
        if (!DrawSpan({q, next}, step * kSliver)) return SyntaxErrorIn(error_, errorInY_);
        if (runs_.size() >= kRunsHeld) DrawRuns();
        if (next <= q || next >= last) break;
        q = next;
    }
    return Finished(Outcome::Completed);
}

}  // namespace

PlotSlotResult PlotReliableSlot(IntervalCurve& curve, const SlotSettings& settings, const PlotTarget& target,
                                long long maxSamples) {
    if (curve.empty()) return Finished(Outcome::Empty);
    ReliableRun run(curve, settings, target);
    if (curve.mode() == PlotMode::Rectangular) return run.Rectangular();
    return run.Swept(maxSamples);
}

}  // namespace qv
