#pragma once

// The drawing calls the graph code makes, in logical pixels of the graph: (0, 0) is the top-left
// corner, y grows downwards, one unit is one pixel of the graph at a device pixel ratio of 1.
// The pen state is public, as the graph code sets it before each call. Back ends decide what a
// call becomes: pixels of a raster surface at some scale (Canvas), or painter operations on a
// vector file, a printer or an image (PainterSurface).

#include <cstdint>
#include <string_view>

namespace qv {

enum class DrawStyle { Solid = 0, Dotted = 2 };

// 13 writes the pen colour; 9 writes pen AND destination (white takes the pen colour, crossing
// colours darken).
enum class DrawMode { CopyPen = 13, MaskPen = 9 };

// The small black shapes stamped onto the graph: the pi of axis labels and the bound arrows of
// the tools. Their sizes and anchor points are in glyphs.h.
enum class Glyph { Pi, LeftArrow, RightArrow };

class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface() = default;

    // The size in logical pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Filled with backColor; current point (0, 0).
    virtual void Cls() = 0;
    // Current point = end point.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // One dot of drawWidth; current point set.
    virtual void PSet(double x, double y) = 0;
    // Outline; current point = centre.
    virtual void Circle(double x, double y, double radius) = 0;
    // Top-left corner of the text at the current point; the current point moves to the start of
    // the next line.
    virtual void Print(std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
    // The glyph's black pixels land with its top-left corner at (x, y); its white leaves the
    // surface as it was.
    virtual void StampGlyph(Glyph glyph, int x, int y) = 0;
    // The font of Print, TextWidth and TextHeight, in points at 96 pixels per inch.
    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;

    void LineTo(double x2, double y2) { Line(currentX, currentY, x2, y2); }

    double currentX = 0, currentY = 0;
    std::uint32_t foreColor = 0x000000;  // 0x00BBGGRR
    std::uint32_t backColor = 0xFFFFFF;
    int drawWidth = 1;
    DrawStyle drawStyle = DrawStyle::Solid;
    DrawMode drawMode = DrawMode::CopyPen;
};

}  // namespace qv
