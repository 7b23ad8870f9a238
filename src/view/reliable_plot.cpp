#include "view/reliable_plot.h"

#include <algorithm>
#include <cmath>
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

struct Piece {
    Interval q;
    PixelBox box;
};

// One slot's pieces and the pixels they mark.
class ReliableRun {
public:
    ReliableRun(IntervalCurve& curve, const SlotSettings& settings, const PlotTarget& target)
        : curve_(curve),
          settings_(settings),
          target_(target),
          width_(target.plot.Width()),
          height_(target.plot.Height()) {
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
    // Cuts the span into pieces and draws them; false when a syntax error stopped it.
    bool DrawSpan(Interval q, double sliver);
    void DrawBox(const PixelBox& box);
    void DrawEnds(Interval q);
    bool SpansItsEnds(const Piece& piece);

    double PixelX(double x) const { return WorldToPixelX(target_.window, width_, x); }
    double PixelY(double y) const { return WorldToPixelY(target_.window, height_, y); }

    IntervalCurve& curve_;
    const SlotSettings& settings_;
    const PlotTarget& target_;
    int width_, height_;
    std::int16_t error_ = 0;
    bool errorInY_ = false;
    double column_ = 0;  // the rectangular column being drawn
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

void ReliableRun::DrawBox(const PixelBox& b) {
    if (!b.defined || OffSurface(b, width_, height_)) return;
    const double lastRow = height_ - 0.5, lastColumn = width_ - 0.5;
    const double top = std::max(b.top, -0.5), bottom = std::min(b.bottom, lastRow);
    const double left = std::max(b.left, -0.5), right = std::min(b.right, lastColumn);
    Surface& plot = target_.plot;
    const long long firstRow = std::llround(top), endRow = std::llround(bottom);
    const long long firstColumn = std::llround(left), endColumn = std::llround(right);
    for (long long c = firstColumn; c <= endColumn; ++c) {
        // A line excludes its last pixel: one past the bottom row.
        plot.Line(static_cast<double>(c), static_cast<double>(firstRow), static_cast<double>(c),
                  static_cast<double>(endRow + 1));
    }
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
bool ReliableRun::SpansItsEnds(const Piece& piece) {
    if (curve_.mode() != PlotMode::Rectangular || !piece.box.whole) return false;
    const std::optional<PixelBox> a = BoxOf(Interval::Point(piece.q.lo));
    const std::optional<PixelBox> b = BoxOf(Interval::Point(piece.q.hi));
    if (!a || !b || !a->whole || !b->whole) return false;
    const double ends = std::max(a->bottom, b->bottom) - std::min(a->top, b->top);
    return piece.box.bottom - piece.box.top <= ends + 2.0;
}

bool ReliableRun::DrawSpan(Interval span, double sliver) {
    std::optional<PixelBox> first = BoxOf(span);
    if (!first) return false;
    // The tallest piece is cut first, so the budget goes where the picture is least certain.
    const auto extent = [this](const PixelBox& b) {
        return std::min(b.bottom, height_ + 0.5) - std::max(b.top, -0.5) + std::min(b.right, width_ + 0.5) -
               std::max(b.left, -0.5);
    };
    const auto smaller = [&extent](const Piece& a, const Piece& b) { return extent(a.box) < extent(b.box); };
    std::vector<Piece> pieces{{span, *first}};
    int spent = 1;
    while (!pieces.empty()) {
        std::pop_heap(pieces.begin(), pieces.end(), smaller);
        const Piece piece = pieces.back();
        pieces.pop_back();
        const PixelBox& b = piece.box;
        if (!b.defined || OffSurface(b, width_, height_)) continue;
        const bool tooThin = piece.q.width() <= sliver;
        if (!b.continuous) {
            if (tooThin) {
                DrawEnds(piece.q);
                if (error_) return false;
                continue;
            }
        } else {
            bool whole = FitsPixel(b) || tooThin || spent >= kPieceBudget;
            if (!whole) {
                spent += 2;
                whole = SpansItsEnds(piece);
                if (error_) return false;
            }
            if (whole) {
                DrawBox(b);
                continue;
            }
        }
        const double mid = 0.5 * (piece.q.lo + piece.q.hi);
        for (const Interval half : {Interval{piece.q.lo, mid}, Interval{mid, piece.q.hi}}) {
            std::optional<PixelBox> box = BoxOf(half);
            if (!box) return false;
            pieces.push_back({half, *box});
            std::push_heap(pieces.begin(), pieces.end(), smaller);
            ++spent;
        }
    }
    return true;
}

// Column c stands for the x values nearest to its sample point: half a column each way.
PlotSlotResult ReliableRun::Rectangular() {
    const ViewWindow& w = target_.window;
    const double dx = (w.xmax - w.xmin) / width_;
    for (int c = 0; c <= width_; ++c) {
        if (!BeginStep()) return Finished(Outcome::Stopped);
        const double x = w.xmin + c * dx;
        Interval span{x - 0.5 * dx, x + 0.5 * dx};
        if (settings_.restricted != 0) {
            span.lo = std::max(span.lo, settings_.min);
            span.hi = std::min(span.hi, settings_.max);
            if (span.lo > span.hi) continue;
        }
        column_ = c;
        if (!DrawSpan(span, dx * kSliver)) return SyntaxErrorIn(error_, errorInY_);
    }
    return Finished(Outcome::Completed);
}

// The parameter's domain in pieces of one step each, as the point plotter steps through it.
PlotSlotResult ReliableRun::Swept(long long maxSamples) {
    const double step = settings_.step, first = settings_.min, last = settings_.max;
    if (!(step > 0) || !(last >= first)) return Finished(Outcome::Completed);
    long long steps = 0;
    for (double q = first; q <= last;) {
        if (steps++ == maxSamples) return Finished(Outcome::Cut);
        if (!BeginStep()) return Finished(Outcome::Stopped);
        const double next = std::min(q + step, last);
        if (!DrawSpan({q, next}, step * kSliver)) return SyntaxErrorIn(error_, errorInY_);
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
