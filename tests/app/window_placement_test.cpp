#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace qv {
namespace {

struct PlacementCase {
    const char* name;
    QSize stored;
    QRect available;
    QRect expected;
};

// 467 x 467 is the minimum outer size (7000 twips). A size that fits opens centred exactly where
// a start has always put it; anything else is fitted into the free area of the screen.
TEST(WindowPlacementTest, StoredSizesAreFittedToTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect belowPanel(0, 27, 1280, 997);
    const QRect secondScreen(1280, 0, 1024, 768);
    const std::vector<PlacementCase> cases = {
        {"default size, centred", {620, 601}, screen, {329, 211, 620, 601}},
        {"the whole screen", {1280, 1024}, screen, {0, 0, 1280, 1024}},
        {"larger than the screen", {3000, 2000}, screen, {0, 0, 1280, 1024}},
        {"one side too wide", {6666667, 601}, screen, {0, 211, 1280, 601}},
        {"below the minimum", {200, 35}, screen, {406, 278, 467, 467}},
        {"nothing stored", {0, 0}, screen, {406, 278, 467, 467}},
        {"under a panel", {620, 601}, belowPanel, {329, 225, 620, 601}},
        {"too large under a panel", {3000, 2000}, belowPanel, belowPanel},
        {"on a second screen", {700, 500}, secondScreen, {1441, 133, 700, 500}},
        {"a screen below the minimum", {620, 601}, {0, 0, 400, 300}, {0, 0, 467, 467}},
        {"no screen known", {620, 601}, {}, {0, 0, 620, 601}},
        {"no screen known, huge size", {6666667, 6666667}, {}, {0, 0, 4096, 4096}},
        {"no screen known, tiny size", {0, 10}, {}, {0, 0, 467, 467}},
    };
    for (const PlacementCase& c : cases) {
        const QRect placed = PlaceWindow(c.stored, c.available);
        EXPECT_EQ(placed, c.expected) << c.name;
        if (c.available.width() >= 467 && c.available.height() >= 467) {
            EXPECT_TRUE(c.available.contains(placed)) << c.name;
        }
    }
}

}  // namespace
}  // namespace qv
