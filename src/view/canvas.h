#pragma once

// The raster back end of the drawing calls: a retained image addressed in logical pixels from
// the top-left corner, y downwards, drawn at a scale (the device pixel ratio of the screen it is
// shown on). Coordinates, pen widths, circle radii and the font are multiplied by the scale
// before the same pixel rules run, so the picture looks the same at any scale, only finer; at
// scale 1 one logical pixel is one pixel of the image.
//
// Drawing is aliased and pixel-exact: lines leave out their last pixel, so callers can join
// segments and tests can assert exact colours at exact positions. Colours in this interface are
// 0x00BBGGRR; the image underneath is QImage::Format_RGB32. A surface can keep a log of its
// drawing calls, from which the same picture is painted again on a vector back end.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>

#include "view/dirty_tiles.h"
#include "view/drawing_log.h"
#include "view/surface.h"

namespace qv {

// 0x00BBGGRR to the 0xFFRRGGBB pixel value of the image and back.
constexpr std::uint32_t BgrToPixel(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr std::uint32_t PixelToBgr(std::uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

class Canvas : public Surface {
public:
    explicit Canvas(int width = 1, int height = 1, double scale = 1);
    ~Canvas() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    double Scale() const { return scale_; }
    // Logical size times the scale, rounded: the size of the image.
    int DeviceWidth() const { return deviceWidth_; }
    int DeviceHeight() const { return deviceHeight_; }
    // A logical length on the image, rounded to whole pixels (identity at scale 1).
    long long ToDevice(double logical) const;

    // New size (and scale), cleared to backColor.
    void Resize(int width, int height);
    void Resize(int width, int height, double scale);

    void Cls() override;
    void Line(double x1, double y1, double x2, double y2) override;
    void PSet(double x, double y) override;
    void Circle(double x, double y, double radius) override;
    void Print(std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    void StampGlyph(Glyph glyph, int x, int y) override;

    // The colour 0x00BBGGRR of the logical pixel (x, y), read at its centre, or 0xFFFFFFFF
    // outside.
    std::uint32_t Point(int x, int y) const;

    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override;

    // The image at device resolution; its device pixel ratio is the scale.
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // From now on the drawing calls are logged (cleared with the surface).
    void KeepLog() { logging_ = true; }
    bool KeepsLog() const { return logging_; }
    DrawingLog& Log() { return log_; }
    const DrawingLog& Log() const { return log_; }

    // Called once when the surface goes from unchanged to changed; TakeChanged re-arms it.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    bool TakeChanged() {
        bool was = changed_;
        changed_ = false;
        return was;
    }
    // For writers that touch the image directly: the whole image, or the rectangle
    // [left, right] x [top, bottom] of its pixels.
    void MarkChanged();
    void MarkChanged(long long left, long long top, long long right, long long bottom) {
        MarkDrawn(left, top, right, bottom);
        if (writeKnown_) knownKey_ = image_.cacheKey();
        writeKnown_ = false;
        NotifyChanged();
    }
    // The image for a writer that then calls MarkChanged with what it wrote. A clear repaints
    // only the tiles written since the last clear when every write came this way; any other
    // write to the image makes the next clear repaint everything.
    QImage& ImageForWriting() {
        writeKnown_ = image_.cacheKey() == knownKey_;
        return image_;
    }
    // Journals of the tiles written since each was last reset, for copies of the image kept
    // elsewhere (snapshots): putting such a copy back needs only the tiles of its journal. The
    // rectangles (image pixels) are nothing when every tile must be copied: a write went
    // unannounced, or the image was cleared whole or given a new size.
    static constexpr int kJournals = 2;
    void ResetJournal(int journal);
    std::optional<std::vector<QRect>> JournalRects(int journal) const;
    // A description of everything the image shows, given by the code that has just drawn all of
    // it; any change to the image afterwards (a drawing call, a clear, an announced or
    // unannounced write, a new size) makes the surface forget it. Lets that code leave an image
    // alone that already shows what it would draw.
    void SetContentTag(std::string tag) {
        contentTag_ = std::move(tag);
        taggedRevision_ = revision_;
        taggedKey_ = image_.cacheKey();
    }
    bool HoldsContent(std::string_view tag) const {
        return !contentTag_.empty() && tag == contentTag_ && revision_ == taggedRevision_ &&
               image_.cacheKey() == taggedKey_;
    }
    // True from a clear to white until the next drawing: every pixel is white.
    bool IsBlank() const { return blank_; }
    // The tiles of the image drawn on since the last ClearDirty.
    const DirtyTiles& Dirty() const { return dirty_; }
    void ClearDirty() { dirty_.Clear(); }

private:
    const QFont& Font() const;
    PenState Pen() const { return {foreColor, drawWidth, drawStyle, static_cast<float>(fontSize_)}; }
    double DeviceCoordinate(double logical) const;
    void BeginDrawing();
    struct Walk;
    void DrawSegment(long long x0, long long y0, long long x1, long long y1);
    void DrawWideSegment(const Walk& walk, long long first, long long last);
    void DrawThinSegment(const Walk& walk, long long first, long long last);
    void FillSpan(long long y, long long left, long long right);
    bool StartsDot(long long step) const;
    void DrawClippedSegment(double x0, double y0, double x1, double y1);
    void Stamp(long long x, long long y);
    void PlotPixel(long long x, long long y);
    void BlendPixel(long long x, long long y, std::uint32_t coverage);
    void DrawCircleOutline(long long cx, long long cy, double radius);
    const Canvas& GlyphImage(Glyph glyph) const;
    // The pen's reach around the centre of a stamp, with a pixel to spare.
    long long PenReach() const { return footprintWidth_ / 2 + 1; }
    void MarkAround(double x0, double y0, double x1, double y1, long long reach);
    void MarkAlong(double ax, double ay, double bx, double by);
    void MarkDrawn(long long left, long long top, long long right, long long bottom);
    void BeginPixelAccess();
    void NotifyChanged() {
        ++revision_;
        blank_ = false;
        if (!changed_) {
            changed_ = true;
            if (listener_) listener_();
        }
    }

    int width_ = 1, height_ = 1;
    double scale_ = 1;
    QImage image_;
    int deviceWidth_ = 1, deviceHeight_ = 1;  // the image's size, read on every pixel
    mutable std::optional<QFont> font_;  // built on first use: fonts need the application
    mutable std::array<std::unique_ptr<Canvas>, 3> glyphs_;  // at this surface's scale
    std::vector<std::pair<int, int>> footprint_;  // pen offsets for footprintWidth_
    int footprintWidth_ = 0;
    struct PenRow {
        int dy, left, right;  // one row of the pen: offsets left to right
    };
    std::vector<PenRow> penRows_;                  // the same pen row by row, top first
    std::vector<long long> spanLeft_, spanRight_;  // per image row while a wide line is drawn
    std::uint32_t penPixel_ = 0;
    std::uint32_t* bits_ = nullptr;  // the image's pixels, kept while the image keeps them
    long long stride_ = 0;           // pixels per scan line
    // A curve is a line a few pixels wide: along it, tiles of 16 pixels compose, repaint and
    // clear about half the pixels that tiles of 32 would, for four times as many marks, which
    // cost next to nothing.
    static constexpr int kTile = 16;
    DirtyTiles inked_{kTile};  // the tiles written since the last clear
    std::array<DirtyTiles, kJournals> journals_{DirtyTiles(kTile), DirtyTiles(kTile)};
    std::uint32_t clearedTo_ = 0;  // the pixel value of the last clear (0 is no pixel: alpha 0)
    qint64 knownKey_ = 0;          // the image's cache key after the last write we know of
    bool writeKnown_ = false;      // ImageForWriting found every earlier write known
    std::uint64_t revision_ = 0;   // counts the changes of the image
    std::string contentTag_;
    std::uint64_t taggedRevision_ = 0;
    qint64 taggedKey_ = 0;
    double fontSize_ = 8.25;
    bool logging_ = false;
    DrawingLog log_;
    std::function<void()> listener_;
    bool changed_ = false;
    bool blank_ = false;
    DirtyTiles dirty_{kTile};
};

}  // namespace qv
