/*
 * Traces one function slot's curve with a dot and a read-out. Trace::Run starts the tool and takes
 * the only enabled slot, or asks for one. It then builds a TraceRun, which compiles every enabled
 * slot and finds its points of interest. For polar and parametric slots it also samples a pixel
 * track. Each waiting round gathers the pointer, cursor keys, typed keys and a queued MoveTo into
 * one parameter change, and Show draws the result once. DrawInterestMarks restores picPlot from
 * picStorage, circles the current slot's interests and saves the result to picStorage2. DrawDot
 * erases its previous box from picStorage2 before drawing again, so marks must be drawn before any
 * dot.
 */
#include "tools/trace_tool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "expr/number_text.h"
#include "expr/sampling.h"
#include "view/bitblt.h"
#include "view/pointer_readout.h"

namespace qv {

namespace {

// Steps of the golden-section search that refines the nearest parameter between two samples:
// each keeps 0.618 of the interval, so 40 leave a millionth of a millionth of it.
constexpr int kRefineSteps = 40;
// Each step moves one inner point into the other's place, so only one new distance is evaluated
// per step.
constexpr double kGolden = 0.6180339887498949;
// The read-out shows at least this many decimals, and two more than a pixel resolves.
constexpr int kLeastDecimals = 4;
constexpr int kExtraDecimals = 2;
// Shift with an arrow moves ten single-pixel steps at once.
constexpr int kShiftStep = 10;

bool Defined(const SlotPoint& p) { return p.errorClass == ErrorClass::None; }

int Decimals(double unitsPerPixel) {
    // fabs keeps a reversed range's negative width from lowering the count. The result is never
    // below four decimals.
    return std::max(ReadoutDecimals(std::fabs(unitsPerPixel)) + kExtraDecimals, kLeastDecimals);
}

// This is the lower-case letter for the read-out. Rectangular and any other mode read "x".
std::string LetterOf(PlotMode mode) {
    switch (mode) {
        case PlotMode::Polar:
            return "a";
        case PlotMode::Parametric:
            return "t";
        default:
            return "x";
    }
}

std::string KindName(InterestKind kind) {
    switch (kind) {
        case InterestKind::Zero:
            return "zero";
        case InterestKind::Minimum:
            return "minimum";
        case InterestKind::Maximum:
            return "maximum";
        case InterestKind::Intersection:
            // This breaks to the return after the switch, so any value the cases miss also reads
            // "intersection".
            break;
    }
    return "intersection";
}

// The parameters the keys move across: the window's X range for a rectangular slot (within its
// domain when it is restricted to a part of it), the domain otherwise.
PickSpan SpanOf(const SlotSettings& s, const ViewWindow& w) {
    if (s.mode != PlotMode::Rectangular) return {s.min, s.max};
    if (s.restricted == 0) return {w.xmin, w.xmax};
    // With a window of -10..10 and a domain of 0..20, the span is 0..10. With a domain of 20..30
    // the overlap {20, 10} is empty, so the whole domain 20..30 is used.
    const PickSpan inside{std::max(w.xmin, s.min), std::min(w.xmax, s.max)};
    return inside.lo < inside.hi ? inside : PickSpan{s.min, s.max};
}

double Clamped(double q, const PickSpan& span) {
    // std::clamp needs lo <= hi. Ordering the ends first lets a reversed span still clamp.
    return std::clamp(q, std::min(span.lo, span.hi), std::max(span.lo, span.hi));
}

// Zero counts as forward.
int Sign(double v) { return v < 0 ? -1 : 1; }

// Enter drops a label; the letters jump to points of interest (either case).
std::optional<InterestKind> JumpKey(int code) {
    switch (code) {
        case 'z':
        case 'Z':
            return InterestKind::Zero;
        case 'm':
        case 'M':
            return InterestKind::Minimum;
        case 'x':
        case 'X':
            return InterestKind::Maximum;
        case 'i':
        case 'I':
            return InterestKind::Intersection;
        default:
            return std::nullopt;
    }
}

// The slot a trace starts on without asking: the only enabled one, when its text can be read.
int OnlyEnabledSlot(ToolSession& session) {
    int found = -1;
    for (int i = 0; i < kSlotCount; ++i) {
        if (!session.Slot(i).enabled) continue;
        // A second enabled slot means the user must choose.
        if (found >= 0) return -1;
        found = i;
    }
    if (found < 0) return -1;
    const FunctionSlot row = session.Slot(found);
    if (row.settings.mode == PlotMode::Relation) return -1;  // asked for, and refused there
    // This mirrors AskFunctionNumber: only a syntax error at 0 refuses the slot, while a domain
    // error there does not.
    const SlotPoint atZero = SampleSlot(session.evaluator(), row.settings.mode, row.fText, row.yText, 0);
    return atZero.errorClass == ErrorClass::Syntax ? -1 : found;
}

// Whether the key moved the trace.
bool ApplyCursorKey(TraceRun& run, CursorKey key) {
    switch (key) {
        case CursorKey::None:
            return false;
        case CursorKey::Left:
            run.Step(-1);
            break;
        case CursorKey::Right:
            run.Step(1);
            break;
        case CursorKey::ShiftLeft:
            run.Step(-kShiftStep);
            break;
        case CursorKey::ShiftRight:
            run.Step(kShiftStep);
            break;
        case CursorKey::Home:
            run.ToEdge(false);
            break;
        case CursorKey::End:
            run.ToEdge(true);
            break;
        case CursorKey::Up:
            // Up and Down count as a move only when another usable slot was found.
            return run.SwitchSlot(-1);
        case CursorKey::Down:
            return run.SwitchSlot(1);
    }
    return true;
}

// Enter drops a label, the letters jump (a jump that finds nothing still changes the read-out);
// other characters do nothing.
bool ApplyTypedKey(TraceRun& run, int code) {
    if (code == kEnterKey) {
        run.DropLabel();
        return true;
    }
    const std::optional<InterestKind> kind = JumpKey(code);
    if (!kind) return false;
    run.Jump(*kind);
    return true;
}

}  // namespace

// Slots are prepared in a first pass because intersections need the curves, spans and usability of
// both slots. Sorting comes last so that mirrored intersections are ordered with the rest, by kind
// and then by parameter. The trace starts at the low end of its slot's span.
TraceRun::TraceRun(Evaluator& evaluator, const std::array<FunctionSlot, kSlotCount>& rows, const ViewWindow& window,
                   SurfaceStack& surfaces, int slot)
    : surfaces_(surfaces), window_(window), slot_(slot) {
    for (int i = 0; i < kSlotCount; ++i) {
        const FunctionSlot& row = rows[Index(i)];
        Traced& t = slots_[Index(i)];
        t.row = row;
        // A disabled slot keeps only its row. Prepare is skipped for it.
        if (!row.enabled) continue;
        t.curve = CompiledCurve(evaluator, row.settings.mode, row.fText, row.yText);
        Prepare(i, row);
    }
    for (int i = 0; i < kSlotCount; ++i) {
        // Each unordered pair is visited once; both slots receive the points.
        for (int j = i + 1; j < kSlotCount; ++j) FindIntersectionsOf(i, j);
    }
    for (Traced& t : slots_) {
        std::stable_sort(t.interests.begin(), t.interests.end(),
                         [](const PointOfInterest& a, const PointOfInterest& b) {
                             return a.kind != b.kind ? a.kind < b.kind : a.q < b.q;
                         });
    }
    SetParameter(Current().span.lo);
}

void TraceRun::Prepare(int slot, const FunctionSlot& row) {
    Traced& t = slots_[Index(slot)];
    t.span = SpanOf(row.settings, window_);
    const int width = surfaces_.picPlot.Width();
    // The grid has one column per pixel of picPlot's width across the span.
    t.grid = {t.span.lo, t.span.hi, width};
    // A text that cannot be read draws nothing and has nothing to trace.
    t.usable = !t.curve.empty() && t.curve.At(t.span.lo).errorClass != ErrorClass::Syntax;
    if (!t.usable) return;
    for (const PointOfInterest& poi : FindPointsOfInterest(t.curve, t.grid)) {
        // Points that fall outside the window are dropped, since they could not be marked or seen.
        if (StrictlyInside(window_, poi.point.x, poi.point.y)) t.interests.push_back(poi);
    }
    // A rectangular slot needs no track, because PointerAt turns the pointer's column straight
    // into x.
    if (row.settings.mode == PlotMode::Rectangular) return;
    // The sampled curve in pixels, searched for the point nearest to the pointer.
    const Canvas& plot = surfaces_.picPlot;
    // The track holds width + 1 samples: one per column boundary, both ends included.
    t.track.reserve(static_cast<std::size_t>(width + 1));
    for (int i = 0; i <= width; ++i) {
        const SlotPoint p = t.curve.At(t.grid.At(i));
        constexpr double kNowhere = std::numeric_limits<double>::quiet_NaN();
        // Undefined samples become NaN pixels. Their distance is NaN, which NearestParameter
        // counts as infinite.
        t.track.push_back(Defined(p) ? WindowToPixel(window_, plot.Width(), plot.Height(), p.x, p.y)
                                     : PixelPoint{kNowhere, kNowhere});
    }
}

// Two rectangular slots meet where their common X range shows it; each keeps the points as its
// own, naming the other.
void TraceRun::FindIntersectionsOf(int first, int second) {
    Traced& a = slots_[Index(first)];
    Traced& b = slots_[Index(second)];
    if (!a.usable || !b.usable || a.row.settings.mode != PlotMode::Rectangular ||
        b.row.settings.mode != PlotMode::Rectangular) {
        return;
    }
    // The search runs only over the X range that both slots share.
    const InterestGrid grid{std::max(a.span.lo, b.span.lo), std::min(a.span.hi, b.span.hi), surfaces_.picPlot.Width()};
    // The negated test also returns when an end is NaN.
    if (!(grid.lo < grid.hi)) return;
    for (const PointOfInterest& poi : FindIntersections(a.curve, b.curve, second, grid)) {
        if (!StrictlyInside(window_, poi.point.x, poi.point.y)) continue;
        a.interests.push_back(poi);
        PointOfInterest mirrored = poi;
        // A rectangular intersection shares its x, so b's own point is evaluated at the same
        // parameter.
        mirrored.point = b.curve.At(poi.q);
        mirrored.otherSlot = first;
        b.interests.push_back(mirrored);
    }
}

SlotPoint TraceRun::PointOf(int slot, double q) {
    Traced& t = slots_[Index(slot)];
    const SlotSettings& s = t.row.settings;
    // A restricted rectangular slot is drawn only across its domain.
    if (s.mode == PlotMode::Rectangular && s.restricted != 0 && (q < s.min || q > s.max)) {
        return {0, 0, ErrorClass::Domain};
    }
    return t.curve.At(q);
}

// Every move clears the interest read-out and any "no ... this way" note, so they last only until
// the next move.
void TraceRun::SetParameter(double q) {
    q_ = q;
    point_ = PointOf(slot_, q);
    at_.reset();
    note_.clear();
}

// First the squared pixel distance to every track sample is taken, keeping the smallest. When no
// sample is defined, or there is no track, the current parameter clamped to the slot's span is
// returned.
double TraceRun::NearestParameter(int slot, double px, double py) {
    const Traced& t = slots_[Index(slot)];
    auto distance = [&](const PixelPoint& p) {
        const double d = (p.px - px) * (p.px - px) + (p.py - py) * (p.py - py);
        return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    };
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < t.track.size(); ++i) {
        const double d = distance(t.track[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (std::isinf(bestDistance)) return Clamped(q_, t.span);
    // Between the neighbours of the nearest sample, the golden-section search for the nearest point.
    const Canvas& plot = surfaces_.picPlot;
    auto at = [&](double q) {
        const SlotPoint p = PointOf(slot, q);
        if (!Defined(p)) return std::numeric_limits<double>::infinity();
        return distance(WindowToPixel(window_, plot.Width(), plot.Height(), p.x, p.y));
    };
    const int i = static_cast<int>(best);
    double a = t.grid.At(std::max(i - 1, 0));
    // At the first or last sample the interval shrinks to one side. For sample 0, it runs from
    // grid.At(0) to grid.At(1).
    double b = t.grid.At(std::min(i + 1, t.grid.columns));
    // c and d start at 0.382 and 0.618 of the way from a to b.
    double c = b - kGolden * (b - a), d = a + kGolden * (b - a);
    double fc = at(c), fd = at(d);
    for (int step = 0; step < kRefineSteps; ++step) {
        // The nearer inner point shows which side holds the minimum, and the far end moves in.
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - kGolden * (b - a);
            fc = at(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + kGolden * (b - a);
            fd = at(d);
        }
    }
    const double refined = (a + b) / 2;
    // The sample itself, when the refinement found nothing nearer (a gap beside it).
    return at(refined) <= bestDistance ? refined : t.grid.At(i);
}

void TraceRun::PointerAt(double px, double py) {
    // The direction changes only on a real move, so the next jump follows the way the trace last
    // went.
    const double q = Current().row.settings.mode == PlotMode::Rectangular
                         ? PixelToWorldX(window_, surfaces_.picPlot.Width(), px)
                         : NearestParameter(slot_, px, py);
    if (q != q_) direction_ = Sign(q - q_);
    SetParameter(q);
}

void TraceRun::Step(int pixels) {
    const Traced& t = Current();
    const int width = surfaces_.picPlot.Width();
    // One pixel's worth: of the window's X range for x, of the swept domain for an angle or t.
    const double perPixel = t.row.settings.mode == PlotMode::Rectangular ? (window_.xmax - window_.xmin) / width
                                                                         : (t.span.hi - t.span.lo) / width;
    direction_ = Sign(pixels);
    SetParameter(Clamped(q_ + pixels * perPixel, t.span));
}

void TraceRun::ToEdge(bool end) {
    // After End the direction points back into the span, so a jump searches from the edge inward.
    // Home works the other way.
    direction_ = end ? -1 : 1;
    SetParameter(end ? Current().span.hi : Current().span.lo);
}

void TraceRun::MoveTo(double q) {
    // A parameter from elsewhere that is no number leaves the dot where it is.
    if (!std::isfinite(q)) return;
    // Unlike Step, a parameter from elsewhere is not clamped to the span.
    if (q != q_) direction_ = Sign(q - q_);
    SetParameter(q);
}

bool TraceRun::SwitchSlot(int direction) {
    for (int k = 1; k < kSlotCount; ++k) {
        // The double modulo wraps negative values. From slot 0 going up, k = 1 gives ((0 - 1) % 4
        // + 4) % 4 = 3.
        const int next = ((slot_ + direction * k) % kSlotCount + kSlotCount) % kSlotCount;
        const Traced& t = slots_[Index(next)];
        if (!t.usable) continue;
        double q = Clamped(q_, t.span);
        if (Defined(point_)) {
            // The same x; for a polar or parametric slot, its point nearest to the dot.
            const Canvas& plot = surfaces_.picPlot;
            const PixelPoint at = WindowToPixel(window_, plot.Width(), plot.Height(), point_.x, point_.y);
            // A rectangular slot takes the dot's x as its parameter. A polar or parametric slot
            // takes the parameter nearest to the dot.
            q = t.row.settings.mode == PlotMode::Rectangular ? point_.x : NearestParameter(next, at.px, at.py);
        }
        slot_ = next;
        SetParameter(q);
        // The new slot's own interests replace the marks, which also clears the old dot.
        DrawInterestMarks();
        return true;
    }
    // The slot and parameter stay as they were.
    return false;
}

bool TraceRun::Jump(InterestKind kind) {
    const PointOfInterest* best = nullptr;
    for (const PointOfInterest& poi : Current().interests) {
        if (poi.kind != kind) continue;
        // Strictly ahead, so a point at the current parameter is skipped and repeated jumps
        // advance.
        const bool ahead = direction_ > 0 ? poi.q > q_ : poi.q < q_;
        if (ahead && (best == nullptr || std::fabs(poi.q - q_) < std::fabs(best->q - q_))) best = &poi;
    }
    if (best == nullptr) {
        note_ = "no " + KindName(kind) + " this way";
        return false;
    }
    const PointOfInterest found = *best;
    // Fields are set directly rather than through SetParameter, so at_ survives and the stored
    // point is shown without being re-evaluated.
    q_ = found.q;
    point_ = found.point;
    at_ = found;
    note_.clear();
    return true;
}

void TraceRun::DrawInterestMarks() {
    // This returns to StartTool's snapshot, then saves plot and marks to picStorage2 for DrawDot
    // to erase against. The dot's box goes with the restore.
    RestorePlot(surfaces_, 0, 0);
    Canvas& plot = surfaces_.picPlot;
    plot.foreColor = kToolPenBlack;
    plot.drawWidth = 1;
    for (const PointOfInterest& poi : Current().interests) {
        if (const std::optional<MarkPixel> at = MarkablePixel(window_, plot, poi.point)) {
            plot.Circle(at->x, at->y, kInterestMarkRadius);
        }
    }
    SavePlotStage(surfaces_);
    dot_.reset();
}

void TraceRun::DrawDot() {
    Canvas& plot = surfaces_.picPlot;
    // The previous dot and cross-hair are erased by copying their box back from the marked
    // snapshot.
    if (dot_)
        BitBlt(plot, dot_->x, dot_->y, dot_->width, dot_->height, surfaces_.picStorage2, dot_->x, dot_->y,
               RasterOp::SrcCopy);
    dot_.reset();
    const std::optional<MarkPixel> at = MarkablePixel(window_, plot, point_);
    // A point that cannot be marked leaves no dot; the read-out still reports it.
    if (!at) return;
    plot.foreColor = kToolPenBlack;
    qv::DrawDot(plot, *at, kTraceDotDiameter);
    // The arms of the cross-hair stop short of the dot, so the curve shows through the gap.
    constexpr int kGap = kTraceDotDiameter / 2 + 2;
    const int x = at->x, y = at->y;
    plot.Line(x - kTraceArmReach, y, x - kGap + 1, y);
    plot.Line(x + kTraceArmReach, y, x + kGap - 1, y);
    plot.Line(x, y - kTraceArmReach, x, y - kGap + 1);
    plot.Line(x, y + kTraceArmReach, x, y + kGap - 1);
    const int reach = kTraceArmReach + 1;
    // The box covers the arms plus one pixel on each side, so the next erase removes the whole
    // cross-hair.
    dot_ = Box{x - reach, y - reach, 2 * reach + 1, 2 * reach + 1};
}

std::string TraceRun::Number(double v, int decimals) const { return ReadoutNumber(v, decimals); }

std::string TraceRun::InterestReadout(const PointOfInterest& poi) const {
    // Points found with a digit count use that precision; the rest use the extremum pattern.
    const std::string pattern = poi.digits > 0 ? BisectionPattern(poi.digits) : std::string(kExtremumPattern);
    // A zero's value is 0 within the tolerance its digits give.
    const double y = poi.kind == InterestKind::Zero ? 0.0 : poi.point.y;
    std::string text;
    if (Current().row.settings.mode != PlotMode::Rectangular) {
        text = LetterOf(Current().row.settings.mode) + " = " + FormatPattern(poi.q, pattern) + "  ";
    }
    text +=
        "x = " + FormatPattern(poi.point.x, pattern) + "  y = " + FormatPattern(y, pattern) + "  " + KindName(poi.kind);
    if (poi.kind == InterestKind::Intersection) text += " with F" + std::to_string(poi.otherSlot + 1);
    return text;
}

std::string TraceRun::Readout() const {
    std::string text = "F" + std::to_string(slot_ + 1) + ": ";
    const Traced& t = Current();
    const PlotMode mode = t.row.settings.mode;
    const int width = surfaces_.picPlot.Width();
    const int height = surfaces_.picPlot.Height();
    if (at_) {
        text += InterestReadout(*at_);
    } else {
        // The parameter's decimals come from the width per pixel of what it sweeps. The x and y
        // decimals come from the finer of the two axes.
        const double perPixel =
            mode == PlotMode::Rectangular ? (window_.xmax - window_.xmin) / width : (t.span.hi - t.span.lo) / width;
        text += LetterOf(mode) + " = " + Number(q_, Decimals(perPixel));
        const int decimals =
            Decimals(std::min((window_.xmax - window_.xmin) / width, (window_.ymax - window_.ymin) / height));
        if (!Defined(point_)) {
            text += "  undefined";
        } else {
            if (mode != PlotMode::Rectangular) text += "  x = " + Number(point_.x, decimals);
            text += "  y = " + Number(point_.y, decimals);
        }
    }
    if (!note_.empty()) text += "  (" + note_ + ")";
    return text;
}

void TraceRun::DropLabel() {
    const std::optional<MarkPixel> at = MarkablePixel(window_, surfaces_.picPlot, point_);
    if (!at) return;
    const std::string text = PointLabelText(Current().row.settings.mode, q_, point_);
    // The label goes on all three surfaces, so the dot's erase, a slot switch and CancelTool's
    // restore all keep it.
    for (Canvas* surface : {&surfaces_.picPlot, &surfaces_.picStorage, &surfaces_.picStorage2}) {
        surface->foreColor = kToolPenBlack;
        surface->SetFontSize(kPointLabelFontSize);
        DrawPointLabel(*surface, *at, Current().row.settings.width, text);
        surface->drawWidth = 1;
    }
}

bool Trace::MoveTo(double q) {
    // Outside a running trace the call is refused. Inside one, the move waits for the loop's next
    // round.
    if (!running_) return false;
    pendingMove_ = q;
    return true;
}

void Trace::Show(ToolSession& session, TraceRun& run) {
    run.DrawDot();
    session.prompt().SetText(run.Readout());
    session.prompt().Announce();
    // The listener hears of every shown change, after the PromptLine is updated.
    if (listener_) listener_(run.slot(), run.parameter(), run.point());
}

void Trace::Run(ToolSession& session) {
    session.StartTool(kToolPenBlack);
    int slot = OnlyEnabledSlot(session);
    if (slot < 0) slot = session.AskFunctionNumber();
    if (slot < 0) {
        session.EndTool();
        session.Restore(RestoreFrom::Storage);
        return;
    }
    // The rows are read once, so edits made during the trace do not reach it.
    std::array<FunctionSlot, kSlotCount> rows;
    for (int i = 0; i < kSlotCount; ++i) rows[static_cast<std::size_t>(i)] = session.Slot(i);
    TraceRun run(session.evaluator(), rows, session.Window(), session.surfaces(), slot);
    // This must come before the first DrawDot, because it fills picStorage2.
    run.DrawInterestMarks();
    ToolInput& in = session.input();
    in.Cursor = CursorKey::None;
    running_ = true;
    pendingMove_.reset();
    // Starting empty makes the first round always count the pointer, so the dot and read-out
    // appear at once.
    std::optional<std::pair<std::int32_t, std::int32_t>> previous;
    while (!session.Ended()) {
        session.WaitRound();
        if (in.KeyCode == kEscKey || session.Ended()) break;
        // Whatever arrived since the last round, one update: a fast pointer never queues frames.
        bool changed = false;
        const std::pair<std::int32_t, std::int32_t> pointer{in.PointerX, in.PointerY};
        if (pointer != previous) {
            run.PointerAt(pointer.first, pointer.second);
            previous = pointer;
            changed = true;
        }
        // The key is applied before the OR is evaluated, so an earlier change never skips it. The
        // exchange empties the mailbox as it reads.
        changed = ApplyCursorKey(run, std::exchange(in.Cursor, CursorKey::None)) || changed;
        changed = ApplyTypedKey(run, std::exchange(in.KeyCode, std::int16_t{0})) || changed;
        // Clicks do nothing while tracing and are dropped.
        in.Button = 0;
        if (pendingMove_) {
            // A queued move is applied last, so it wins over the pointer in the same round.
            run.MoveTo(*std::exchange(pendingMove_, std::nullopt));
            changed = true;
        }
        if (changed) Show(session, run);
    }
    running_ = false;
    pendingMove_.reset();
    // Esc (or a closing window) ends the trace: its marks go, the labels dropped stay.
    session.CancelTool();
}

}  // namespace qv
