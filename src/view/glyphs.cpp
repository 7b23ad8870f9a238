/*
 * Gives each glyph its logical size and its ink in two forms, a per-pixel test and a filled path,
 * and stamps it onto a canvas. DrawGlyph sizes the canvas, then at scale 1 sets the inked pixels
 * one by one through Inked, and at any other scale fills GlyphPath with antialiasing. Both forms
 * describe the same shapes, so either route gives the same glyph. The canvas is marked changed
 * after either route.
 */
#include "view/glyphs.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include <QPainter>
#include <QPainterPathStroker>

namespace qv {

namespace {

// Rows run top to bottom with one character per column, and '#' marks ink.
constexpr std::array<std::string_view, kPiGlyphHeight> kPiRows{
    ".#######",
    "#..#.#..",
    "...#.#..",
    "...#.#..",
    "..##.#..",
    "..#..#.#",
    ".##..##.",
};

int DistanceFromTipRow(int y) { return std::abs(y - kArrowGlyphHeight / 2); }

bool Inked(Glyph glyph, int x, int y) {
    switch (glyph) {
        case Glyph::Pi: return kPiRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
        // Row 6 (13 / 2) is the tip row: the left arrow inks x >= |y - 6|, so row 6 is full and
        // row 0 has only column 6.
        case Glyph::LeftArrow: return x >= DistanceFromTipRow(y);
        case Glyph::RightArrow: return x <= kArrowGlyphWidth - 1 - DistanceFromTipRow(y);
    }
    return false;
}

// The pi's strokes through the centres of its bitmap's pixels: the bar with its hook, the left
// leg bending to its foot, the right leg with its tail.
QPainterPath PiStrokes() {
    QPainterPath path;
    path.moveTo(0.5, 1.5);
    path.lineTo(1.5, 0.5);
    path.lineTo(7.5, 0.5);
    path.moveTo(3.5, 0.5);
    path.lineTo(3.5, 3.5);
    path.lineTo(2.5, 4.5);
    path.lineTo(2.5, 5.5);
    path.lineTo(1.5, 6.5);
    path.moveTo(5.5, 0.5);
    path.lineTo(5.5, 5.5);
    path.lineTo(6.5, 6.5);
    path.lineTo(7.5, 5.5);
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    // Square-capped strokes of width 1 through pixel centres cover whole pixels; simplified()
    // merges the overlapping pieces into one outline to fill.
    return stroker.createStroke(path).simplified();
}

QPainterPath Triangle(QPointF tip, double baseX) {
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(baseX, 0);
    path.lineTo(baseX, kArrowGlyphHeight);
    path.closeSubpath();
    return path;
}

}  // namespace

int GlyphWidth(Glyph glyph) { return glyph == Glyph::Pi ? kPiGlyphWidth : kArrowGlyphWidth; }
int GlyphHeight(Glyph glyph) { return glyph == Glyph::Pi ? kPiGlyphHeight : kArrowGlyphHeight; }

QPainterPath GlyphPath(Glyph glyph) {
    // Integer division gives 6, so the tip lies at 6.5, the centre of row 6.
    const double tipY = kArrowGlyphHeight / 2 + 0.5;
    switch (glyph) {
        case Glyph::Pi: return PiStrokes();
        case Glyph::LeftArrow: return Triangle({0, tipY}, kArrowGlyphWidth);
        case Glyph::RightArrow: return Triangle({kArrowGlyphWidth, tipY}, 0);
    }
    return {};
}

void DrawGlyph(Canvas& image, Glyph glyph) {
    const int width = GlyphWidth(glyph), height = GlyphHeight(glyph);
    image.Resize(width, height);
    if (image.Scale() == 1) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (Inked(glyph, x, y)) image.Image().setPixel(x, y, BgrToPixel(0x000000));
            }
        }
    } else {
        QPainter painter(&image.Image());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(GlyphPath(glyph), Qt::black);
    }
    image.MarkChanged();
}

}  // namespace qv
