#include "view/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace qv {

namespace {

// Coordinates beyond this many pixels are clipped in floating point before the integer walk,
// which keeps the walk's products inside 64 bits and its length bounded by the surface.
constexpr double kDirectLimit = 1 << 20;

// Pixels outside the surface never count, but a line far outside must still be rejected fast.
constexpr double kFarAway = 1e15;

const char* const kFontFamily = "Liberation Sans";

// Whole-pixel position of a coordinate: nearest, ties to even (the default rounding mode).
// Anything beyond reach, NaN included, lands far off the surface.
double RoundCoordinate(double v) {
    if (std::isnan(v)) return kFarAway;
    return std::clamp(std::nearbyint(v), -kFarAway, kFarAway);
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the part of the segment inside [lo, hi] on both axes (Liang-Barsky); false when none is.
bool ClipToBox(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{x0 - lo, hiX - x0, y0 - lo, hiY - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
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

Canvas::Canvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(BgrToPixel(backColor));
}

void Canvas::Resize(int width, int height) {
    image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    Cls();
}

void Canvas::Cls() {
    image_.fill(BgrToPixel(backColor));
    currentX = currentY = 0;
    MarkChanged();
}

std::uint32_t Canvas::Point(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFFFFu;
    return PixelToBgr(reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y))[x]);
}

void Canvas::SetFontSize(double points) {
    fontSize_ = points;
    font_.reset();
}

const QFont& Canvas::Font() const {
    if (!font_) {
        QFont font(kFontFamily);
        // Points at 96 pixels per inch, as the surfaces were laid out.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * 96.0 / 72.0))));
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        font_ = font;
    }
    return *font_;
}

void Canvas::BeginDrawing() {
    penPixel_ = BgrToPixel(foreColor);
    bits_ = reinterpret_cast<std::uint32_t*>(image_.bits());
    stride_ = image_.bytesPerLine() / static_cast<long long>(sizeof(std::uint32_t));
    const int width = std::max(drawWidth, 1);
    if (width == footprintWidth_) return;
    // A round pen: the cells of a width x width square whose centres lie within the pen's
    // radius of its centre.
    footprint_.clear();
    const double centre = (width - 1) / 2.0, radius = width / 2.0;
    for (int j = 0; j < width; ++j) {
        for (int i = 0; i < width; ++i) {
            const double di = i - centre, dj = j - centre;
            if (di * di + dj * dj <= radius * radius) {
                footprint_.emplace_back(i - (width - 1) / 2, j - (width - 1) / 2);
            }
        }
    }
    footprintWidth_ = width;
}

void Canvas::PlotPixel(long long x, long long y) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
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

// Walks the pixels from (x0, y0) towards (x1, y1), leaving out (x1, y1). Step i of the major
// axis puts the minor coordinate at i * minor / major rounded half up, which is the pixel a
// Bresenham walk picks. Only steps whose major coordinate can touch the surface are visited.
void Canvas::DrawSegment(long long x0, long long y0, long long x1, long long y1) {
    const long long adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
    const long long sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const long long steps = std::max(adx, ady);
    if (steps == 0) return;
    const bool xMajor = adx >= ady;
    const long long minorSpan = xMajor ? ady : adx;
    const long long start = xMajor ? x0 : y0, sign = xMajor ? sx : sy;
    const long long size = xMajor ? image_.width() : image_.height();
    const long long reach = footprintWidth_ / 2 + 1;
    long long first = sign > 0 ? -reach - start : start - (size - 1 + reach);
    long long last = sign > 0 ? size - 1 + reach - start : start + reach;
    first = std::max(first, 0LL);
    last = std::min(last, steps - 1);
    const bool dotted = drawStyle == DrawStyle::Dotted && footprintWidth_ <= 1;
    for (long long i = first; i <= last; ++i) {
        if (dotted && (i & 1)) continue;
        const long long minor = (2 * i * minorSpan + steps) / (2 * steps);
        if (xMajor) Stamp(x0 + sx * i, y0 + sy * minor);
        else Stamp(x0 + sx * minor, y0 + sy * i);
    }
}

void Canvas::DrawClippedSegment(double x0, double y0, double x1, double y1) {
    if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return;
    double ax = RoundCoordinate(x0), ay = RoundCoordinate(y0);
    double bx = RoundCoordinate(x1), by = RoundCoordinate(y1);
    const bool far = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)}) > kDirectLimit;
    if (far) {
        const double margin = footprintWidth_ + 2;
        if (!ClipToBox(ax, ay, bx, by, -margin, Width() + margin, Height() + margin)) return;
        ax = std::nearbyint(ax), ay = std::nearbyint(ay);
        bx = std::nearbyint(bx), by = std::nearbyint(by);
    }
    DrawSegment(static_cast<long long>(ax), static_cast<long long>(ay), static_cast<long long>(bx),
                static_cast<long long>(by));
}

void Canvas::Line(double x1, double y1, double x2, double y2) {
    BeginDrawing();
    DrawClippedSegment(x1, y1, x2, y2);
    currentX = x2;
    currentY = y2;
    MarkChanged();
}

void Canvas::LineTo(double x2, double y2) { Line(currentX, currentY, x2, y2); }

void Canvas::PSet(double x, double y) {
    BeginDrawing();
    const double px = RoundCoordinate(x), py = RoundCoordinate(y);
    if (std::fabs(px) <= kDirectLimit && std::fabs(py) <= kDirectLimit) {
        Stamp(static_cast<long long>(px), static_cast<long long>(py));
    }
    currentX = x;
    currentY = y;
    MarkChanged();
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
    const long long reach = footprintWidth_ / 2 + 1;
    const long long w = Width(), h = Height();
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
    BeginDrawing();
    const double cx = RoundCoordinate(x), cy = RoundCoordinate(y);
    if (!std::isnan(radius) && std::fabs(radius) < kFarAway) {
        DrawCircleOutline(static_cast<long long>(cx), static_cast<long long>(cy), radius);
    }
    currentX = x;
    currentY = y;
    MarkChanged();
}

int Canvas::TextWidth(std::string_view text) const {
    return QFontMetrics(Font()).horizontalAdvance(ToQString(text));
}

int Canvas::TextHeight(std::string_view) const { return QFontMetrics(Font()).height(); }

// The text is rasterised black on white into a scratch image and every inked pixel is then
// drawn like any other pixel, so the draw mode applies to text as well.
void Canvas::Print(std::string_view text) {
    BeginDrawing();
    const QFontMetrics metrics(Font());
    const QString qtext = ToQString(text);
    const int pad = metrics.height();
    const int left = static_cast<int>(RoundCoordinate(currentX));
    const int top = static_cast<int>(RoundCoordinate(currentY));
    if (!qtext.isEmpty() && std::fabs(static_cast<double>(left)) < kDirectLimit &&
        std::fabs(static_cast<double>(top)) < kDirectLimit) {
        QImage ink(metrics.horizontalAdvance(qtext) + 2 * pad, metrics.height(), QImage::Format_RGB32);
        ink.fill(0xFFFFFFFFu);
        {
            QPainter painter(&ink);
            painter.setFont(Font());
            painter.setPen(Qt::black);
            painter.drawText(pad, metrics.ascent(), qtext);
        }
        for (int j = 0; j < ink.height(); ++j) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(ink.constScanLine(j));
            for (int i = 0; i < ink.width(); ++i) {
                if ((row[i] & 0xFFFFFFu) != 0xFFFFFFu) PlotPixel(left - pad + i, top + j);
            }
        }
    }
    currentX = 0;
    currentY += metrics.height();
    MarkChanged();
}

}  // namespace qv
