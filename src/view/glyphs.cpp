#include "view/glyphs.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace qv {

namespace {

constexpr std::array<std::string_view, kPiGlyphHeight> kPiRows{
    ".#######",
    "#..#.#..",
    "...#.#..",
    "...#.#..",
    "..##.#..",
    "..#..#.#",
    ".##..##.",
};

template <typename Inked>
void Paint(Canvas& glyph, int width, int height, Inked inked) {
    glyph.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inked(x, y)) glyph.Image().setPixel(x, y, BgrToPixel(0x000000));
        }
    }
    glyph.MarkChanged();
}

int DistanceFromTipRow(int y) { return std::abs(y - kArrowGlyphHeight / 2); }

}  // namespace

void DrawPiGlyph(Canvas& glyph) {
    Paint(glyph, kPiGlyphWidth, kPiGlyphHeight, [](int x, int y) { return kPiRows[y][x] == '#'; });
}

void DrawLeftArrowGlyph(Canvas& glyph) {
    Paint(glyph, kArrowGlyphWidth, kArrowGlyphHeight, [](int x, int y) { return x >= DistanceFromTipRow(y); });
}

void DrawRightArrowGlyph(Canvas& glyph) {
    Paint(glyph, kArrowGlyphWidth, kArrowGlyphHeight,
          [](int x, int y) { return x <= kArrowGlyphWidth - 1 - DistanceFromTipRow(y); });
}

}  // namespace qv
