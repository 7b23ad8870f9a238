#pragma once

// The part of a surface's image drawn on since it was last shown, as a grid of square tiles:
// each drawing call marks the tiles its bounding box touches. Showing a curve's progress then
// means composing and repainting the few tiles along it instead of the whole image, which at a
// device pixel ratio of 2 is 7.7 million pixels.

#include <QRect>
#include <cstdint>
#include <vector>

namespace qv {

class DirtyTiles {
public:
    static constexpr int kTile = 32;  // image pixels on a side, unless told otherwise

    explicit DirtyTiles(int tile = kTile) : tile_(tile) {}

    int Tile() const { return tile_; }
    // A new image size, all of it marked.
    void Resize(int width, int height);
    void MarkAll();
    // Marks the tiles touching the pixels [left, right] x [top, bottom] of the image; parts
    // outside the image are ignored.
    void Mark(long long left, long long top, long long right, long long bottom);
    // Adds the marks of another image's tiles; an image of another size or another grid marks
    // everything.
    void Merge(const DirtyTiles& other);
    void Clear();

    bool Any() const { return any_; }
    // Every tile marked at once (by MarkAll or a merge of another size), not tile by tile.
    bool All() const { return all_; }
    // The marked area, clipped to the image: each run of marked tiles in a row of tiles is one
    // rectangle, and rows with the same runs are joined into taller rectangles.
    std::vector<QRect> Rects() const;

private:
    std::size_t Index(int row, int column) const;

    int tile_ = kTile;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> marked_;
    bool any_ = false, all_ = false;
};

}  // namespace qv
