/*
 * Builds the graph's text font from a point size and a scale.
 */
#include "view/graph_font.h"

#include <algorithm>
#include <cmath>

namespace qv {

QFont GraphFont(double points, double scale) {
    QFont font(QStringLiteral("Liberation Sans"));
    // At 10 points and scale 2, 10 × 96 / 72 × 2 = 26.67 rounds to 27 pixels, and the size is
    // never below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * scale))));
    font.setStyleStrategy(scale == 1 ? QFont::NoAntialias : QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace qv
