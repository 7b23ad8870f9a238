#include "view/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "view/bitblt.h"
#include "view/clip.h"
#include "view/glyphs.h"
#include "view/graph_font.h"
#include "view/large_image.h"

namespace qv {

namespace {

// Coordinates beyond this many pixels are clipped in floating point before the integer walk,
// which keeps the walk's products inside 64 bits and its length bounded by the surface.
constexpr double kDirectLimit = 1 << 20;

// Pixels outside the surface never count, but a line far outside must still be rejected fast.
constexpr double kFarAway = 1e15;

// Whole-pixel position of a coordinate: nearest, ties to even (the default rounding mode).
// Anything beyond reach, NaN included, lands far off the surface.
double RoundCoordinate(double v) {
    if (std::isnan(v)) return kFarAway;
    return std::clamp(std::nearbyint(v), -kFarAway, kFarAway);
}

struct Interval {
    long long lo, hi;
};

// Sorted, merged, non-empty parts of the intervals within [lo, hi].
std::vector<Interval> MergeWithin(std::vector<Interval> parts, long long lo, long long hi) {
    std::vector<Interval> merged;
    for (auto& part : parts) {
        part.lo = std::max(part.lo, lo);
        part.hi = std::min(part.hi, hi);
    }
    std::sort(parts.begin(), parts.end(), [](Interval a, Interval b) { return a.lo < b.lo; });
    for (const auto& part : parts) {
        if (part.lo > part.hi) continue;
        if (!merged.empty() && part.lo <= merged.back().hi + 1) {
            merged.back().hi = std::max(merged.back().hi, part.hi);
        } else {
            merged.push_back(part);
        }
    }
    return merged;
}

}  // namespace

Canvas::Canvas(int width, int height, double scale) {
    Resize(width, height, scale);
    changed_ = false;  // a new surface is blank, not changed
}

Canvas::~Canvas() = default;

long long Canvas::ToDevice(double logical) const {
    return scale_ == 1 ? static_cast<long long>(logical) : std::llround(logical * scale_);
}

double Canvas::DeviceCoordinate(double logical) const { return RoundCoordinate(logical * scale_); }

void Canvas::Resize(int width, int height) { Resize(width, height, scale_); }

void Canvas::Resize(int width, int height, double scale) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    if (scale != scale_) {
        scale_ = scale;
        font_.reset();
        for (auto& glyph : glyphs_) glyph.reset();
    }
    image_ = LargeImage(static_cast<int>(std::max(1LL, ToDevice(width_))),
                        static_cast<int>(std::max(1LL, ToDevice(height_))), QImage::Format_RGB32);
    image_.setDevicePixelRatio(scale_);
    deviceWidth_ = image_.width();
    deviceHeight_ = image_.height();
    dirty_.Resize(deviceWidth_, deviceHeight_);
    inked_.Resize(deviceWidth_, deviceHeight_);
    for (DirtyTiles& journal : journals_) journal.Resize(deviceWidth_, deviceHeight_);
    bits_ = nullptr;
    Canvas::Cls();  // also from the constructor, where no override exists yet
}

// Only the tiles written since the last clear need the back colour again, when that clear was to
// the same colour and nothing wrote to the image unannounced (every write through QImage moves
// its cache key). After a plot that is a tenth of the image or less.
void Canvas::Cls() {
    const std::uint32_t pixel = BgrToPixel(backColor);
    if (pixel == clearedTo_ && image_.cacheKey() == knownKey_ && !inked_.All()) {
        BeginPixelAccess();
        for (const QRect& tile : inked_.Rects()) {
            for (int y = tile.top(); y <= tile.bottom(); ++y) {
                std::uint32_t* row = bits_ + y * stride_;
                std::fill(row + tile.left(), row + tile.right() + 1, pixel);
            }
        }
        dirty_.Merge(inked_);
        for (DirtyTiles& journal : journals_) journal.Merge(inked_);
    } else {
        image_.fill(pixel);
        bits_ = nullptr;
        dirty_.MarkAll();
        for (DirtyTiles& journal : journals_) journal.MarkAll();
    }
    clearedTo_ = pixel;
    inked_.Clear();
    knownKey_ = image_.cacheKey();
    currentX = currentY = 0;
    log_.Clear();
    NotifyChanged();
    blank_ = (backColor & 0xFFFFFFu) == 0xFFFFFFu;
}

// The pixel pointer is fetched again only when the image is shared or was replaced; asking for
// it on every call would detach (and count a change of) the image each time.
void Canvas::BeginPixelAccess() {
    if (bits_ == nullptr || image_.constBits() != reinterpret_cast<const uchar*>(bits_) || !image_.isDetached()) {
        const bool known = image_.cacheKey() == knownKey_;
        bits_ = reinterpret_cast<std::uint32_t*>(image_.bits());
        stride_ = image_.bytesPerLine() / static_cast<long long>(sizeof(std::uint32_t));
        if (known) knownKey_ = image_.cacheKey();
    }
}

void Canvas::MarkDrawn(long long left, long long top, long long right, long long bottom) {
    dirty_.Mark(left, top, right, bottom);
    inked_.Mark(left, top, right, bottom);
    for (DirtyTiles& journal : journals_) journal.Mark(left, top, right, bottom);
}

void Canvas::MarkChanged() {
    dirty_.MarkAll();
    inked_.MarkAll();
    for (DirtyTiles& journal : journals_) journal.MarkAll();
    NotifyChanged();
}

void Canvas::ResetJournal(int journal) { journals_[static_cast<std::size_t>(journal)].Clear(); }

std::optional<std::vector<QRect>> Canvas::JournalRects(int journal) const {
    const DirtyTiles& tiles = journals_[static_cast<std::size_t>(journal)];
    if (tiles.All() || image_.cacheKey() != knownKey_) return std::nullopt;
    return tiles.Rects();
}

std::uint32_t Canvas::Point(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFFFFu;
    const int dx = std::min(static_cast<int>(std::floor((x + 0.5) * scale_)), deviceWidth_ - 1);
    const int dy = std::min(static_cast<int>(std::floor((y + 0.5) * scale_)), deviceHeight_ - 1);
    return PixelToBgr(reinterpret_cast<const std::uint32_t*>(image_.constScanLine(dy))[dx]);
}

void Canvas::SetFontSize(double points) {
    fontSize_ = points;
    font_.reset();
}

const QFont& Canvas::Font() const {
    if (!font_) font_ = GraphFont(fontSize_, scale_);
    return *font_;
}

void Canvas::BeginDrawing() {
    penPixel_ = BgrToPixel(foreColor);
    BeginPixelAccess();
    const int width = static_cast<int>(std::max(1LL, ToDevice(std::max(drawWidth, 1))));
    if (width == footprintWidth_) return;
    // A round pen: the cells of a width x width square whose centres lie within the pen's
    // radius of its centre.
    footprint_.clear();
    penRows_.clear();
    const double centre = (width - 1) / 2.0, radius = width / 2.0;
    for (int j = 0; j < width; ++j) {
        for (int i = 0; i < width; ++i) {
            const double di = i - centre, dj = j - centre;
            if (di * di + dj * dj <= radius * radius) {
                const int dx = i - (width - 1) / 2, dy = j - (width - 1) / 2;
                footprint_.emplace_back(dx, dy);
                if (penRows_.empty() || penRows_.back().dy != dy) penRows_.push_back({dy, dx, dx});
                penRows_.back().right = dx;
            }
        }
    }
    footprintWidth_ = width;
}

namespace {

// The same pixels as Walk::At at steps i, i + 1, ..., found by adding instead of dividing: the
// numerator 2 * i * minorSpan + steps grows by 2 * minorSpan a step, at most one 2 * steps, so
// the quotient (the minor offset) grows by at most one.
class WalkCursor {
public:
    WalkCursor(long long x0, long long y0, long long sx, long long sy, long long steps, long long minorSpan,
               bool xMajor, long long i)
        : add_(2 * minorSpan), wrap_(2 * steps) {
        const long long numerator = 2 * i * minorSpan + steps;
        const long long minor = numerator / wrap_;
        rest_ = numerator % wrap_;
        x_ = xMajor ? x0 + sx * i : x0 + sx * minor;
        y_ = xMajor ? y0 + sy * minor : y0 + sy * i;
        majorX_ = xMajor ? sx : 0, majorY_ = xMajor ? 0 : sy;
        minorX_ = xMajor ? 0 : sx, minorY_ = xMajor ? sy : 0;
    }

    long long x() const { return x_; }
    long long y() const { return y_; }
    void Next() {
        x_ += majorX_, y_ += majorY_;
        rest_ += add_;
        if (rest_ >= wrap_) {
            rest_ -= wrap_;
            x_ += minorX_, y_ += minorY_;
        }
    }

private:
    long long add_, wrap_, rest_ = 0;
    long long x_ = 0, y_ = 0, majorX_ = 0, majorY_ = 0, minorX_ = 0, minorY_ = 0;
};

}  // namespace

// Step i of a walk from (x0, y0): the major coordinate moves by one each step, the minor one by
// i * minorSpan / steps rounded half up, which is the pixel a Bresenham walk picks.
struct Canvas::Walk {
    long long x0, y0, sx, sy, steps, minorSpan;
    bool xMajor;

    std::pair<long long, long long> At(long long i) const {
        const long long minor = (2 * i * minorSpan + steps) / (2 * steps);
        return xMajor ? std::pair(x0 + sx * i, y0 + sy * minor) : std::pair(x0 + sx * minor, y0 + sy * i);
    }
    WalkCursor CursorAt(long long i) const { return {x0, y0, sx, sy, steps, minorSpan, xMajor, i}; }
};

void Canvas::FillSpan(long long y, long long left, long long right) {
    left = std::max(left, 0LL);
    right = std::min(right, static_cast<long long>(deviceWidth_) - 1);
    if (y < 0 || y >= deviceHeight_ || left > right) return;
    std::uint32_t* row = bits_ + y * stride_;
    if (drawMode == DrawMode::MaskPen) {
        for (long long x = left; x <= right; ++x) row[x] &= penPixel_;
    } else {
        std::fill(row + left, row + right + 1, penPixel_);
    }
}

// A wide solid line. The pen stamped at steps first to last covers one run of pixels on each
// image row: the pen is a disc whose every row holds its centre, and each step moves the centre
// by at most one pixel on either axis. So the runs are gathered first and every pixel is written
// once, which gives the pixels stamping gives (writing a pen pixel twice changes nothing).
void Canvas::DrawWideSegment(const Walk& walk, long long first, long long last) {
    const auto [firstX, firstY] = walk.At(first);
    const auto [lastX, lastY] = walk.At(last);
    const long long top = std::max(0LL, std::min(firstY, lastY) + penRows_.front().dy);
    const long long bottom =
        std::min(static_cast<long long>(deviceHeight_) - 1, std::max(firstY, lastY) + penRows_.back().dy);
    if (top > bottom) return;
    const auto rows = static_cast<std::size_t>(bottom - top + 1);
    spanLeft_.assign(rows, std::numeric_limits<long long>::max());
    spanRight_.assign(rows, std::numeric_limits<long long>::min());
    WalkCursor cursor = walk.CursorAt(first);
    for (long long i = first; i <= last; ++i, cursor.Next()) {
        const long long x = cursor.x(), y = cursor.y();
        for (const PenRow& pen : penRows_) {
            const long long row = y + pen.dy;
            if (row < top || row > bottom) continue;
            const auto k = static_cast<std::size_t>(row - top);
            spanLeft_[k] = std::min(spanLeft_[k], x + pen.left);
            spanRight_[k] = std::max(spanRight_[k], x + pen.right);
        }
    }
    for (std::size_t k = 0; k < rows; ++k) FillSpan(top + static_cast<long long>(k), spanLeft_[k], spanRight_[k]);
}

void Canvas::PlotPixel(long long x, long long y) {
    if (x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return;
    std::uint32_t* pixel = bits_ + y * stride_ + x;
    *pixel = drawMode == DrawMode::MaskPen ? (*pixel & penPixel_) : penPixel_;
}

void Canvas::Stamp(long long x, long long y) {
    if (footprintWidth_ <= 1) {
        PlotPixel(x, y);
        return;
    }
    for (const auto& [dx, dy] : footprint_) PlotPixel(x + dx, y + dy);
}

// Walks the pixels from (x0, y0) towards (x1, y1), leaving out (x1, y1), and stamps the pen at
// each. Only steps whose major coordinate can touch the surface are visited.
void Canvas::DrawSegment(long long x0, long long y0, long long x1, long long y1) {
    const long long adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
    const long long sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const long long steps = std::max(adx, ady);
    if (steps == 0) return;
    const bool xMajor = adx >= ady;
    const long long minorSpan = xMajor ? ady : adx;
    const long long start = xMajor ? x0 : y0, sign = xMajor ? sx : sy;
    const long long size = xMajor ? deviceWidth_ : deviceHeight_;
    const long long reach = PenReach();
    long long first = sign > 0 ? -reach - start : start - (size - 1 + reach);
    long long last = sign > 0 ? size - 1 + reach - start : start + reach;
    first = std::max(first, 0LL);
    last = std::min(last, steps - 1);
    const Walk walk{x0, y0, sx, sy, steps, minorSpan, xMajor};
    // One dot (the pen) at the start of every other logical pixel, however many pixels of the
    // image that is.
    const bool dotted = drawStyle == DrawStyle::Dotted && drawWidth <= 1;
    if (!dotted && footprintWidth_ > 1) {
        if (first <= last) DrawWideSegment(walk, first, last);
        return;
    }
    if (first > last) return;
    if (!dotted) {
        DrawThinSegment(walk, first, last);
        return;
    }
    WalkCursor cursor = walk.CursorAt(first);
    for (long long i = first; i <= last; ++i, cursor.Next()) {
        if (StartsDot(i)) Stamp(cursor.x(), cursor.y());
    }
}

// A solid line one pixel wide: a level line is one run of a row, any other line one pixel a
// step, written straight into the image.
void Canvas::DrawThinSegment(const Walk& walk, long long first, long long last) {
    if (walk.minorSpan == 0 && walk.xMajor) {
        const long long a = walk.x0 + walk.sx * first, b = walk.x0 + walk.sx * last;
        FillSpan(walk.y0, std::min(a, b), std::max(a, b));
        return;
    }
    const bool mask = drawMode == DrawMode::MaskPen;
    const long long width = deviceWidth_, height = deviceHeight_;
    WalkCursor cursor = walk.CursorAt(first);
    for (long long i = first; i <= last; ++i, cursor.Next()) {
        const long long x = cursor.x(), y = cursor.y();
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        std::uint32_t* pixel = bits_ + y * stride_ + x;
        *pixel = mask ? (*pixel & penPixel_) : penPixel_;
    }
}

bool Canvas::StartsDot(long long step) const {
    if (scale_ == 1) return (step & 1) == 0;
    const auto pixel = static_cast<long long>(std::floor(static_cast<double>(step) / scale_));
    const bool first = step == 0 || static_cast<long long>(std::floor(static_cast<double>(step - 1) / scale_)) != pixel;
    return first && (pixel & 1) == 0;
}

void Canvas::DrawClippedSegment(double x0, double y0, double x1, double y1) {
    if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return;
    double ax = DeviceCoordinate(x0), ay = DeviceCoordinate(y0);
    double bx = DeviceCoordinate(x1), by = DeviceCoordinate(y1);
    const bool far = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)}) > kDirectLimit;
    if (far) {
        const double margin = footprintWidth_ + 2;
        if (!ClipToBox(ax, ay, bx, by, -margin, DeviceWidth() + margin, DeviceHeight() + margin)) return;
        ax = std::nearbyint(ax), ay = std::nearbyint(ay);
        bx = std::nearbyint(bx), by = std::nearbyint(by);
    }
    MarkAlong(ax, ay, bx, by);
    DrawSegment(static_cast<long long>(ax), static_cast<long long>(ay), static_cast<long long>(bx),
                static_cast<long long>(by));
}

// Marks the tiles a segment may touch, piece by piece: a long slanted line (a tangent across the
// graph) marks the tiles along it, not its whole bounding box, so a preview's restore, the
// composition and the next clear cover only those. Each piece of at most one tile's length is
// marked with its bounding box grown by the pen's reach and one pixel more for the walk's
// rounding; a segment far longer than the image is marked in at most kMostPieces pieces.
void Canvas::MarkAlong(double ax, double ay, double bx, double by) {
    constexpr long long kMostPieces = 4096;
    const double span = std::max(std::fabs(bx - ax), std::fabs(by - ay));
    const long long pieces = std::clamp(static_cast<long long>(span / kTile) + 1, 1LL, kMostPieces);
    const long long reach = PenReach() + (pieces > 1 ? 1 : 0);
    if (pieces == 1) return MarkAround(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), reach);
    double px = ax, py = ay;
    for (long long i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(pieces);
        const double qx = i == pieces ? bx : ax + (bx - ax) * t, qy = i == pieces ? by : ay + (by - ay) * t;
        MarkAround(std::floor(std::min(px, qx)), std::floor(std::min(py, qy)), std::ceil(std::max(px, qx)),
                   std::ceil(std::max(py, qy)), reach);
        px = qx;
        py = qy;
    }
}

// Marks the device rectangle [x0, x1] x [y0, y1] grown by `reach` as drawn on; coordinates far
// off the image are held back to where they cannot overflow.
void Canvas::MarkAround(double x0, double y0, double x1, double y1, long long reach) {
    const auto held = [](double v) { return static_cast<long long>(std::clamp(v, -kFarAway, kFarAway)); };
    MarkDrawn(held(x0) - reach, held(y0) - reach, held(x1) + reach, held(y1) + reach);
}

void Canvas::Line(double x1, double y1, double x2, double y2) {
    if (logging_) log_.Add({DrawCommand::Kind::Line, Glyph::Pi, Pen(), x1, y1, x2, y2, 0});
    BeginDrawing();
    DrawClippedSegment(x1, y1, x2, y2);
    currentX = x2;
    currentY = y2;
    NotifyChanged();
}

void Canvas::PSet(double x, double y) {
    if (logging_) log_.Add({DrawCommand::Kind::Dot, Glyph::Pi, Pen(), x, y, 0, 0, 0});
    BeginDrawing();
    const double px = DeviceCoordinate(x), py = DeviceCoordinate(y);
    if (std::fabs(px) <= kDirectLimit && std::fabs(py) <= kDirectLimit) {
        Stamp(static_cast<long long>(px), static_cast<long long>(py));
        MarkAround(px, py, px, py, PenReach());
    }
    currentX = x;
    currentY = y;
    NotifyChanged();
}

// Eight-way symmetric outline: for each offset a along one axis, the other offset is the
// rounded distance sqrt(r^2 - a^2). Only offsets that can reach the surface are visited, so a
// huge circle costs no more than the surface it crosses.
void Canvas::DrawCircleOutline(long long cx, long long cy, double radius) {
    const long long r = static_cast<long long>(std::nearbyint(std::fabs(radius)));
    if (r == 0) {
        Stamp(cx, cy);
        return;
    }
    const long long reach = PenReach();
    const long long w = DeviceWidth(), h = DeviceHeight();
    const long long octantEnd = static_cast<long long>(std::floor(r * M_SQRT1_2)) + 1;
    const auto parts = MergeWithin({{-reach - cx, w - 1 + reach - cx},
                                    {cx - (w - 1 + reach), cx + reach},
                                    {-reach - cy, h - 1 + reach - cy},
                                    {cy - (h - 1 + reach), cy + reach}},
                                   0, octantEnd);
    const double r2 = static_cast<double>(r) * static_cast<double>(r);
    for (const auto& part : parts) {
        for (long long a = part.lo; a <= part.hi; ++a) {
            const double rest = r2 - static_cast<double>(a) * static_cast<double>(a);
            const long long b = static_cast<long long>(std::nearbyint(std::sqrt(std::max(rest, 0.0))));
            if (a > b) break;
            Stamp(cx + a, cy + b), Stamp(cx - a, cy + b), Stamp(cx + a, cy - b), Stamp(cx - a, cy - b);
            Stamp(cx + b, cy + a), Stamp(cx - b, cy + a), Stamp(cx + b, cy - a), Stamp(cx - b, cy - a);
        }
    }
}

void Canvas::Circle(double x, double y, double radius) {
    if (logging_) log_.Add({DrawCommand::Kind::Circle, Glyph::Pi, Pen(), x, y, radius, 0, 0});
    BeginDrawing();
    const double cx = DeviceCoordinate(x), cy = DeviceCoordinate(y);
    if (!std::isnan(radius) && std::fabs(radius) * scale_ < kFarAway) {
        DrawCircleOutline(static_cast<long long>(cx), static_cast<long long>(cy), radius * scale_);
        const double r = std::fabs(radius) * scale_ + 1;
        MarkAround(cx - r, cy - r, cx + r, cy + r, PenReach());
    }
    currentX = x;
    currentY = y;
    NotifyChanged();
}

// Text sizes are logical: the advance of the scaled font, divided by the scale.
int Canvas::TextWidth(std::string_view text) const {
    const int advance = QFontMetrics(Font()).horizontalAdvance(GraphText(text));
    return scale_ == 1 ? advance : static_cast<int>(std::lround(advance / scale_));
}

int Canvas::TextHeight(std::string_view) const {
    const int height = QFontMetrics(Font()).height();
    return scale_ == 1 ? height : static_cast<int>(std::lround(height / scale_));
}

// A pixel partly covered by smoothed text: the pen colour mixed into white by the coverage, then
// written by the draw mode like any pen pixel.
void Canvas::BlendPixel(long long x, long long y, std::uint32_t coverage) {
    if (x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return;
    std::uint32_t* pixel = bits_ + y * stride_ + x;
    const std::uint32_t base = drawMode == DrawMode::MaskPen ? 0xFFFFFFFFu : *pixel;
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t from = (base >> shift) & 0xFFu, to = (penPixel_ >> shift) & 0xFFu;
        mixed |= ((from * (255 - coverage) + to * coverage + 127) / 255) << shift;
    }
    *pixel = drawMode == DrawMode::MaskPen ? (*pixel & mixed) : mixed;
}

// The text is rasterised into a scratch image and every inked pixel is then drawn like any
// other pixel, so the draw mode applies to text as well. At scale 1 the text is aliased: a
// pixel is inked or not.
void Canvas::Print(std::string_view text) {
    if (logging_) log_.AddText({DrawCommand::Kind::Text, Glyph::Pi, Pen(), currentX, currentY, 0, 0, 0}, std::string(text));
    BeginDrawing();
    const QFontMetrics metrics(Font());
    const QString qtext = GraphText(text);
    const int pad = metrics.height();
    const double left = DeviceCoordinate(currentX), top = DeviceCoordinate(currentY);
    if (!qtext.isEmpty() && std::fabs(left) < kDirectLimit && std::fabs(top) < kDirectLimit) {
        QImage ink(metrics.horizontalAdvance(qtext) + 2 * pad, metrics.height(), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        {
            QPainter painter(&ink);
            painter.setFont(Font());
            painter.setPen(Qt::black);
            painter.drawText(pad, metrics.ascent(), qtext);
        }
        const auto x0 = static_cast<long long>(left) - pad, y0 = static_cast<long long>(top);
        MarkDrawn(x0, y0, x0 + ink.width() - 1, y0 + ink.height() - 1);
        for (int j = 0; j < ink.height(); ++j) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(ink.constScanLine(j));
            for (int i = 0; i < ink.width(); ++i) {
                const std::uint32_t coverage = row[i] >> 24;
                if (coverage == 255) PlotPixel(x0 + i, y0 + j);
                else if (coverage != 0) BlendPixel(x0 + i, y0 + j, coverage);
            }
        }
    }
    currentX = 0;
    currentY += TextHeight(text);
    NotifyChanged();
}

const Canvas& Canvas::GlyphImage(Glyph glyph) const {
    auto& image = glyphs_[static_cast<std::size_t>(glyph)];
    if (!image) {
        image = std::make_unique<Canvas>(1, 1, scale_);
        DrawGlyph(*image, glyph);
    }
    return *image;
}

// MERGEPAINT then SRCAND with the same source: black ink lands, white leaves the surface.
void Canvas::StampGlyph(Glyph glyph, int x, int y) {
    if (logging_) log_.Add({DrawCommand::Kind::Glyph, glyph, Pen(), static_cast<double>(x), static_cast<double>(y), 0, 0, 0});
    const Canvas& source = GlyphImage(glyph);
    BitBlt(*this, x, y, source.Width(), source.Height(), source, 0, 0, RasterOp::MergePaint);
    BitBlt(*this, x, y, source.Width(), source.Height(), source, 0, 0, RasterOp::SrcAnd);
}

}  // namespace qv
