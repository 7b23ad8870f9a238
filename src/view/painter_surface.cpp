#include "view/painter_surface.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "view/bgr_colour.h"
#include "view/clip.h"
#include "view/glyphs.h"
#include "view/graph_font.h"

namespace qv {

namespace {

// Lines to far-away points (a curve shooting off, a tangent drawn to infinity) are cut where they
// leave this reach, so that no back end meets coordinates it cannot store; what shows is the
// same. Dots and text that far off are not on the page.
constexpr double kReach = 1e6;

QPointF Centre(double x, double y) { return {x + 0.5, y + 0.5}; }

// A stroke is handed to the painter in pieces of at most this many points: the painter's stroker
// needs memory in proportion to the points of one call.
constexpr qsizetype kPiecePoints = 4096;

bool Near(double x, double y) { return std::fabs(x) <= kReach && std::fabs(y) <= kReach; }

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Round ends and joins, as the raster's round pen; dotted one pixel on, one off.
QPen StrokePen(std::uint32_t color, int width, DrawStyle style) {
    QPen pen(ColourFromBgr(color));
    pen.setWidthF(std::max(width, 1));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (style == DrawStyle::Dotted && width <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({1, 1});
    }
    return pen;
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, int width, int height)
    : painter_(painter), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    painter_.setClipRect(QRectF(0, 0, width_, height_));
}

PainterSurface::~PainterSurface() { Flush(); }

void PainterSurface::Flush() {
    if (polyline_.size() < 2) {
        polyline_.clear();
        return;
    }
    painter_.setPen(StrokePen(polylineColor_, polylineWidth_, polylineStyle_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(polyline_);
    polyline_.clear();
}

void PainterSurface::Cls() {
    Flush();
    painter_.fillRect(QRectF(0, 0, width_, height_), ColourFromBgr(backColor));
    currentX = currentY = 0;
}

void PainterSurface::Line(double x1, double y1, double x2, double y2) {
    const bool joins = !polyline_.isEmpty() && polyline_.last() == Centre(x1, y1) && polylineColor_ == foreColor &&
                       polylineWidth_ == drawWidth && polylineStyle_ == drawStyle;
    if (!joins) Flush();
    currentX = x2;
    currentY = y2;
    if (!Finite(x1, y1) || !Finite(x2, y2)) return;
    if (!Near(x1, y1) || !Near(x2, y2)) {
        Flush();
        if (!ClipToBox(x1, y1, x2, y2, -kReach, kReach, kReach)) return;
    }
    if (polyline_.isEmpty()) {
        polyline_ << Centre(x1, y1);
        polylineColor_ = foreColor;
        polylineWidth_ = drawWidth;
        polylineStyle_ = drawStyle;
    }
    AddPoint(Centre(x2, y2));
}

// A curve sampled finely puts many points into one device pixel; only the last of them is kept,
// which moves no vertex by more than a pixel. A long stroke goes out in pieces that share their
// end points.
void PainterSurface::AddPoint(QPointF point) {
    const QPoint pixel = DevicePixel(point);
    if (polyline_.size() >= 2 && pixel == DevicePixel(polyline_.last())) {
        polyline_.last() = point;
        return;
    }
    if (polyline_.size() >= kPiecePoints) {
        const QPointF joint = polyline_.last();
        Flush();
        polyline_ << joint;
    }
    polyline_ << point;
}

QPoint PainterSurface::DevicePixel(QPointF point) const {
    const QPointF device = painter_.transform().map(point);
    return {static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))};
}

// A dot of the pen's size: the pixel's square for a one-pixel pen, a disc for a wider one.
void PainterSurface::PSet(double x, double y) {
    Flush();
    currentX = x;
    currentY = y;
    if (!Finite(x, y) || !Near(x, y)) return;
    const QColor colour = ColourFromBgr(foreColor);
    if (drawWidth <= 1) {
        painter_.fillRect(QRectF(x, y, 1, 1), colour);
        return;
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour);
    painter_.drawEllipse(Centre(x, y), drawWidth / 2.0, drawWidth / 2.0);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::Circle(double x, double y, double radius) {
    Flush();
    currentX = x;
    currentY = y;
    // A circle far away can still cross the page (the polar grid of a window far from the
    // origin); only beyond reach of any back end is it left out.
    constexpr double kCircleReach = 1e9;
    if (!Finite(x, y) || std::fabs(x) > kCircleReach || std::fabs(y) > kCircleReach || !(std::fabs(radius) <= kCircleReach)) return;
    painter_.setPen(StrokePen(foreColor, drawWidth, drawStyle));
    painter_.setBrush(Qt::NoBrush);
    const double r = std::fabs(radius);
    painter_.drawEllipse(Centre(x, y), r, r);
}

// The text is smoothed at whatever size the painter draws it; its layout uses the screen's
// metrics (TextWidth), so labels centre on their ticks as on screen.
void PainterSurface::Print(std::string_view text) {
    Flush();
    if (!text.empty() && Finite(currentX, currentY) && Near(currentX, currentY)) {
        QFont font = GraphFont(fontSize_, 1);
        font.setStyleStrategy(QFont::PreferAntialias);
        const QFontMetricsF metrics(GraphFont(fontSize_, 1));
        painter_.setFont(font);
        painter_.setPen(ColourFromBgr(foreColor));
        painter_.drawText(QPointF(currentX, currentY + metrics.ascent()), GraphText(text));
    }
    currentX = 0;
    currentY += TextHeight(text);
}

int PainterSurface::TextWidth(std::string_view text) const {
    return QFontMetrics(GraphFont(fontSize_, 1)).horizontalAdvance(GraphText(text));
}

int PainterSurface::TextHeight(std::string_view) const { return QFontMetrics(GraphFont(fontSize_, 1)).height(); }

void PainterSurface::StampGlyph(Glyph glyph, int x, int y) {
    Flush();
    painter_.save();
    painter_.translate(x, y);
    painter_.fillPath(GlyphPath(glyph), Qt::black);
    painter_.restore();
}

// The snapshot shifted by (dx, dy), within the rectangle the copy covered. Its white was
// transparent on the plot surface and is not painted here either: the axes below stay visible.
void PainterSurface::BeginBlock(double dx, double dy, double width, double height) {
    Flush();
    painter_.save();
    painter_.setClipRect(QRectF(dx, dy, width, height).intersected(QRectF(0, 0, width_, height_)), Qt::IntersectClip);
    painter_.translate(dx, dy);
}

void PainterSurface::DrawImage(const QImage& image) {
    Flush();
    painter_.drawImage(QRectF(0, 0, width_, height_), image);
}

void PainterSurface::EndBlock() {
    Flush();
    painter_.restore();
}

}  // namespace qv
