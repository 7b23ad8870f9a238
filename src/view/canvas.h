#pragma once

// A retained raster drawing surface addressed in pixels from the top-left corner, y downwards.
// Drawing is aliased and pixel-exact: lines leave out their last pixel, so callers can join
// segments and tests can assert exact colours at exact positions. Colours in this interface are
// 0x00BBGGRR; the image underneath is QImage::Format_RGB32.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>

namespace qv {

// 0x00BBGGRR to the 0xFFRRGGBB pixel value of the image and back.
constexpr std::uint32_t BgrToPixel(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr std::uint32_t PixelToBgr(std::uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

enum class DrawStyle { Solid = 0, Dotted = 2 };

// 13 writes the pen colour; 9 writes pen AND destination (white takes the pen colour, crossing
// colours darken).
enum class DrawMode { CopyPen = 13, MaskPen = 9 };

class Canvas {
public:
    explicit Canvas(int width = 1, int height = 1);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // New size, cleared to BackColor.
    void Resize(int width, int height);

    void Cls();
    void Line(double x1, double y1, double x2, double y2);
    void LineTo(double x2, double y2);
    void PSet(double x, double y);
    void Circle(double x, double y, double radius);
    void Print(std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

    std::uint32_t Point(int x, int y) const;  // 0x00BBGGRR, or 0xFFFFFFFF outside

    double currentX = 0, currentY = 0;
    std::uint32_t foreColor = 0x000000;
    std::uint32_t backColor = 0xFFFFFF;
    int drawWidth = 1;
    DrawStyle drawStyle = DrawStyle::Solid;
    DrawMode drawMode = DrawMode::CopyPen;

    double FontSize() const { return fontSize_; }
    void SetFontSize(double points);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // Called once when the surface goes from unchanged to changed; TakeChanged re-arms it.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    bool TakeChanged() {
        bool was = changed_;
        changed_ = false;
        return was;
    }
    // For writers that touch the image directly (BitBlt).
    void MarkChanged() {
        if (!changed_) {
            changed_ = true;
            if (listener_) listener_();
        }
    }

private:
    const QFont& Font() const;
    void BeginDrawing();
    void DrawSegment(long long x0, long long y0, long long x1, long long y1);
    void DrawClippedSegment(double x0, double y0, double x1, double y1);
    void Stamp(long long x, long long y);
    void PlotPixel(long long x, long long y);
    void DrawCircleOutline(long long cx, long long cy, double radius);

    QImage image_;
    mutable std::optional<QFont> font_;  // built on first use: fonts need the application
    std::vector<std::pair<int, int>> footprint_;  // pen offsets for footprintWidth_
    int footprintWidth_ = 0;
    std::uint32_t penPixel_ = 0;
    std::uint32_t* bits_ = nullptr;  // the image's pixels, fetched once per drawing call
    long long stride_ = 0;           // pixels per scan line
    double fontSize_ = 8.25;
    std::function<void()> listener_;
    bool changed_ = false;
};

}  // namespace qv
