/*
 * Keeps one byte per tile, marked by clipped pixel rectangles or all at once, merged from another
 * grid of the same shape, and read back as few rectangles by joining runs of marked tiles and then
 * equal runs in consecutive rows. any_ lets callers and Rects skip the grid when nothing is
 * marked.
 */
#include "view/dirty_tiles.h"

#include <algorithm>
#include <utility>

namespace qv {

void DirtyTiles::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounds up so a partial tile at the edge has its own cell: width 33 with tile 16 gives 3
    // columns.
    columns_ = (width_ + tile_ - 1) / tile_;
    rows_ = (height_ + tile_ - 1) / tile_;
    // The old marks mean nothing at a new size, so the grid is rebuilt and all of it marked.
    marked_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    MarkAll();
}

void DirtyTiles::MarkAll() {
    std::fill(marked_.begin(), marked_.end(), 1);
    // An image of zero width or height has no tiles, so any_ stays false while all_ is set.
    any_ = !marked_.empty();
    all_ = true;
}

void DirtyTiles::Mark(long long left, long long top, long long right, long long bottom) {
    // Clamping before the tile division keeps indexes inside the grid; a rectangle wholly outside
    // clamps to an empty one.
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min(right, static_cast<long long>(width_) - 1);
    bottom = std::min(bottom, static_cast<long long>(height_) - 1);
    if (left > right || top > bottom) return;
    const auto c0 = static_cast<std::size_t>(left / tile_), c1 = static_cast<std::size_t>(right / tile_);
    const auto r1 = static_cast<std::size_t>(bottom / tile_);
    const auto columns = static_cast<std::size_t>(columns_);
    for (auto r = static_cast<std::size_t>(top / tile_); r <= r1; ++r) {
        std::fill(marked_.begin() + static_cast<std::ptrdiff_t>(r * columns + c0),
                  marked_.begin() + static_cast<std::ptrdiff_t>(r * columns + c1 + 1), 1);
    }
    any_ = true;
}

void DirtyTiles::Merge(const DirtyTiles& other) {
    if (!other.any_) return;
    // Marks from a grid of another shape cannot be mapped tile by tile, so everything is taken as
    // drawn.
    if (other.width_ != width_ || other.height_ != height_ || other.tile_ != tile_) {
        MarkAll();
        return;
    }
    for (std::size_t i = 0; i < marked_.size(); ++i) marked_[i] |= other.marked_[i];
    any_ = true;
    all_ = all_ || other.all_;
}

void DirtyTiles::Clear() {
    std::fill(marked_.begin(), marked_.end(), 0);
    any_ = all_ = false;
}

std::size_t DirtyTiles::Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

std::vector<QRect> DirtyTiles::Rects() const {
    std::vector<QRect> done;
    if (!any_) return done;
    // The rectangles still growing downwards, one per run of the previous row of tiles.
    std::vector<std::pair<int, int>> runs, previous;
    std::vector<QRect> open;
    // The extra pass with r equal to rows_ finds no runs and so moves the rectangles still open
    // into the result.
    for (int r = 0; r <= rows_; ++r) {
        runs.clear();
        for (int c = 0; r < rows_ && c < columns_;) {
            if (marked_[Index(r, c)] == 0) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns_ && marked_[Index(r, c)] != 0) ++c;
            runs.emplace_back(start, c);
        }
        // The last row of tiles may be cut short: height 40 with tile 16 gives 8 pixels for row 2.
        const int top = r * tile_, height = std::min(tile_, height_ - top);
        // The same runs as the row above grow each open rectangle downwards instead of starting
        // new ones.
        if (r < rows_ && runs == previous) {
            for (QRect& rect : open) rect.setHeight(rect.height() + height);
            continue;
        }
        done.insert(done.end(), open.begin(), open.end());
        open.clear();
        for (const auto& [start, end] : runs) {
            const int left = start * tile_;
            // The width is cut at the image edge, like the height of the last row.
            open.emplace_back(left, top, std::min(end * tile_, width_) - left, height);
        }
        previous = runs;
    }
    return done;
}

}  // namespace qv
