/*
 * Sets a control's background and makes its text readable on it. Luminance is the relative
 * luminance of the sRGB colour space, and ContrastRatio compares two such luminances.
 * SetReadableColours sets the background first, then measures the palette's existing text colours
 * against it and replaces only the ones that fail.
 */
#include "view/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Text at least this far from its background reads easily (the usual figure for body text).
constexpr double kReadable = 4.5;
// A disabled text is meant to look faint, but must still be seen.
constexpr double kVisible = 1.5;

// Undoes the sRGB gamma of one channel given from 0 to 1, so the weights in Luminance apply to
// linear light.
double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& c) {
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

// On a tie black is chosen.
QColor BlackOrWhite(const QColor& background) {
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                         : QColor(Qt::white);
}

// Channel-wise integer midpoint: black and white give (127, 127, 127).
QColor Halfway(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetReadableColours(QPalette& palette, QPalette::ColorRole backgroundRole, const QColor& background,
                        QPalette::ColorRole textRole) {
    palette.setColor(backgroundRole, background);
    const QColor strong = BlackOrWhite(background);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Active and inactive text must reach 4.5; text already clear enough is kept.
        if (ContrastRatio(palette.color(group, textRole), background) < kReadable) {
            palette.setColor(group, textRole, strong);
        }
    }
    // Disabled text need only reach 1.5 and, when it fails, becomes halfway between the strong
    // colour and the background, so it stays faint: on white it becomes (127, 127, 127).
    if (ContrastRatio(palette.color(QPalette::Disabled, textRole), background) < kVisible) {
        palette.setColor(QPalette::Disabled, textRole, Halfway(strong, background));
    }
}

}  // namespace qv
