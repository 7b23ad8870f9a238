/*
 * Draws an implicit relation by deciding every pixel of the graph with interval enclosures. The
 * graph is tiled into 64-pixel squares. A square the relation's Test cannot settle is split into
 * quarters, depth first, until single pixels are settled by Classify. Each verdict is written into
 * a per-pixel mark array, yielding to the event loop every 64 blocks. Only after deciding are the
 * marks painted as horizontal runs: the inside in a pale tint, then the curve in the slot's
 * colour.
 */
#include "view/relation_plot.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace {

using interval::Interval;
using Outcome = PlotSlotResult::Outcome;

// The first blocks: squares of this many pixels tile the graph.
constexpr int kFirstBlock = 64;
// Blocks decided between two yields: a few hundred enclosures, well under a millisecond.
constexpr int kBlocksPerYield = 64;

// One byte per pixel; a pixel left at kNothing is not drawn.
enum Mark : std::uint8_t { kNothing = 0, kInside = 1, kCurve = 2 };

struct Block {
    int x, y, w, h;
};

// Holds the marks in row-major order, width_ per row. Decide fills them and Draw reads them, so
// Draw must come after Decide.
class RelationRun {
public:
    // Negative sizes are clamped to an empty array; PlotRelationSlot already returns before this
    // for such sizes.
    RelationRun(CompiledRelation& relation, const PlotTarget& target)
        : relation_(relation),
          target_(target),
          width_(target.plot.Width()),
          height_(target.plot.Height()),
          marks_(static_cast<std::size_t>(std::max(width_, 0)) * static_cast<std::size_t>(std::max(height_, 0)),
                 kNothing) {}

    // Decides every block; false when the run was stopped.
    bool Decide();
    void Draw(const SlotSettings& settings);
    long long undecided() const { return undecided_; }

private:
    // World ranges of a block: columns x .. x + w and rows y .. y + h (rows grow downwards).
    Interval XRange(const Block& b) const {
        const ViewWindow& v = target_.window;
        // For a window from -5 to 5 on 100 columns, dx is 0.1, and a block at column 10 that is 4
        // wide spans [-4, -3.6].
        const double dx = (v.xmax - v.xmin) / width_;
        return {v.xmin + b.x * dx, v.xmin + (b.x + b.w) * dx};
    }
    Interval YRange(const Block& b) const {
        const ViewWindow& v = target_.window;
        const double dy = (v.ymax - v.ymin) / height_;
        // Rows count down from ymax, so the block's bottom edge, row y + h, gives the lower bound.
        return {v.ymax - (b.y + b.h) * dy, v.ymax - b.y * dy};
    }
    void Fill(const Block& b, Mark mark);
    void DecideBlock(const Block& b, std::vector<Block>& next);
    void DrawRuns(Mark mark);

    CompiledRelation& relation_;
    const PlotTarget& target_;
    int width_, height_;
    std::vector<std::uint8_t> marks_;
    long long undecided_ = 0;
};

// Precondition: the block lies wholly inside the grid, or fill_n writes past the row or the array.
void RelationRun::Fill(const Block& b, Mark mark) {
    for (int row = b.y; row < b.y + b.h; ++row) {
        const auto at =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(b.x);
        std::fill_n(marks_.begin() + static_cast<std::ptrdiff_t>(at), b.w, mark);
    }
}

void RelationRun::DecideBlock(const Block& b, std::vector<Block>& next) {
    const Interval x = XRange(b), y = YRange(b);
    // A single pixel cannot be split further. An undecided pixel is marked and painted like the
    // curve and is counted for the message.
    if (b.w == 1 && b.h == 1) {
        switch (relation_.Classify(x, y)) {
            case PixelVerdict::Empty:
                break;
            case PixelVerdict::Inside:
                Fill(b, kInside);
                break;
            case PixelVerdict::Curve:
                Fill(b, kCurve);
                break;
            case PixelVerdict::Undecided:
                Fill(b, kCurve);
                ++undecided_;
                break;
        }
        return;
    }
    // A larger block only needs a box test: None leaves its marks at kNothing, and All marks the
    // whole block inside without splitting.
    switch (relation_.Test(x, y)) {
        case BoxVerdict::None:
            return;
        case BoxVerdict::All:
            Fill(b, kInside);
            return;
        case BoxVerdict::Some:
            break;
    }
    // Four quarters (two halves of a block one pixel thin).
    const int w1 = (b.w + 1) / 2, h1 = (b.h + 1) / 2;
    next.push_back({b.x, b.y, w1, h1});
    if (b.w > w1) next.push_back({b.x + w1, b.y, b.w - w1, h1});
    if (b.h > h1) next.push_back({b.x, b.y + h1, w1, b.h - h1});
    if (b.w > w1 && b.h > h1) next.push_back({b.x + w1, b.y + h1, b.w - w1, b.h - h1});
}

// Depth first, so the blocks waiting stay few: at most three per level.
bool RelationRun::Decide() {
    std::vector<Block> blocks;
    // Tiles are laid from the bottom-right, so partial tiles fall at the top and left. With 100
    // columns they start at x = 36 (36 to 100) and x = -28, clipped to left 0 and 36 wide. Popping
    // from the back starts at the top-left tile.
    for (int y = height_ - kFirstBlock; y > -kFirstBlock; y -= kFirstBlock)
        for (int x = width_ - kFirstBlock; x > -kFirstBlock; x -= kFirstBlock) {
            const int left = std::max(x, 0), top = std::max(y, 0);
            blocks.push_back({left, top, x + kFirstBlock - left, y + kFirstBlock - top});
        }
    int sinceYield = 0;
    std::vector<Block> next;
    while (!blocks.empty()) {
        // The stop check runs only at every 64th block, so a stop takes effect at most 63 blocks
        // late.
        if (++sinceYield == kBlocksPerYield) {
            sinceYield = 0;
            if (!target_.plottingActive || target_.pump.closing()) return false;
            target_.pump.yieldBusy();
        }
        const Block b = blocks.back();
        blocks.pop_back();
        next.clear();
        DecideBlock(b, next);
        // Children are pushed in reverse so the top-left quarter is popped and refined next.
        blocks.insert(blocks.end(), next.rbegin(), next.rend());
    }
    return true;
}

// Each row's runs of one mark, as lines one pixel high.
void RelationRun::DrawRuns(Mark mark) {
    Surface& plot = target_.plot;
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* line = marks_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        // Finds each maximal run of the wanted mark and skips every other pixel.
        for (int c = 0; c < width_;) {
            if (line[c] != mark) {
                ++c;
                continue;
            }
            int end = c;
            while (end < width_ && line[end] == mark) ++end;
            plot.Line(c, row, end, row);
            c = end;
        }
    }
}

void RelationRun::Draw(const SlotSettings& settings) {
    Surface& plot = target_.plot;
    // Runs are one pixel high whatever width the slot's settings give.
    plot.drawWidth = 1;
    // The inside is painted first, so curve pixels painted after it lie on top.
    plot.foreColor = RegionTint(settings.color);
    DrawRuns(kInside);
    plot.foreColor = settings.color;
    DrawRuns(kCurve);
}

}  // namespace

// Moves each of the low three bytes three quarters of the way towards 255: 0x00 becomes 0xC0 and
// 0x80 becomes 0xE0. The top byte is not copied.
std::uint32_t RegionTint(std::uint32_t color) {
    std::uint32_t tint = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = (color >> shift) & 0xFFu;
        tint |= (255u - (255u - channel) / 4u) << shift;
    }
    return tint;
}

PlotSlotResult PlotRelationSlot(CompiledRelation& relation, const SlotSettings& settings, const PlotTarget& target) {
    if (relation.empty()) return Finished(Outcome::Empty);
    if (relation.syntaxError()) return SyntaxErrorIn(static_cast<std::int16_t>(relation.syntaxError()), false);
    // A surface with no pixels has nothing to decide and counts as completed.
    if (target.plot.Width() <= 0 || target.plot.Height() <= 0) return Finished(Outcome::Completed);
    // A text that cannot be read somewhere fails over the whole graph already.
    const ViewWindow& v = target.window;
    // One evaluation over the whole window reports a syntax error before any pixel is decided.
    const int wholeError = relation.Difference({v.xmin, v.xmax}, {v.ymin, v.ymax}).syntaxError;
    if (wholeError) return SyntaxErrorIn(static_cast<std::int16_t>(wholeError), false);
    RelationRun run(relation, target);
    const bool completed = run.Decide();
    // Drawn even after a stop, so the decided part of the graph shows.
    run.Draw(settings);
    PlotSlotResult result = Finished(completed ? Outcome::Completed : Outcome::Stopped);
    result.undecided = run.undecided();
    return result;
}

// "R2: 1 pixel could not be decided and is drawn" for slot 1 and a count of 1; other counts take
// the plural.
std::string UndecidedPixelsMessage(int slot, long long count) {
    return "R" + std::to_string(slot + 1) + ": " + std::to_string(count) + (count == 1 ? " pixel" : " pixels") +
           " could not be decided and " + (count == 1 ? "is" : "are") + " drawn";
}

}  // namespace qv
