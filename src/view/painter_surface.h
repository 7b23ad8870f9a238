#pragma once

// The painter back end of the drawing calls: each call becomes a QPainter operation in logical
// pixels, so the same graph code paints on an SVG or PDF generator, a printer or an image of any
// size, as paths and text. The painter's transform (set by whoever owns it) maps the logical
// graph onto the device. Pen positions follow the raster's pixel rules: a pixel (i, j) of the
// graph is the square [i, i + 1) x [j, j + 1), so strokes run through pixel centres. Text widths
// are those of the screen's surfaces, so labels sit where they sit on screen. The draw mode is
// the painting order: what is painted later lies on top.

#include <QFont>
#include <QPolygonF>

#include "view/drawing_log.h"
#include "view/surface.h"

class QPainter;

namespace qv {

class PainterSurface : public Surface, public LogTarget {
public:
    PainterSurface(QPainter& painter, int width, int height);
    ~PainterSurface() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Cls() override;
    void Line(double x1, double y1, double x2, double y2) override;
    void PSet(double x, double y) override;
    void Circle(double x, double y, double radius) override;
    void Print(std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    void StampGlyph(Glyph glyph, int x, int y) override;
    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override { fontSize_ = points; }

    Surface& Drawing() override { return *this; }
    void BeginBlock(double dx, double dy, double width, double height) override;
    void EndBlock() override;
    void DrawImage(const QImage& image) override;

    // Paints the polyline still being gathered; done by every other call and at the end.
    void Flush();

private:
    void AddPoint(QPointF point);
    QPoint DevicePixel(QPointF point) const;

    QPainter& painter_;
    int width_, height_;
    double fontSize_ = 8.25;
    // Lines joined end to start with one pen are gathered into one path, which keeps vector
    // files small and joins a curve's segments smoothly.
    QPolygonF polyline_;
    std::uint32_t polylineColor_ = 0;
    int polylineWidth_ = 0;
    DrawStyle polylineStyle_ = DrawStyle::Solid;
};

}  // namespace qv
