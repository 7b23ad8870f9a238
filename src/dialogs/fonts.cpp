/*
 * Returns the fonts the windows and dialogs use: one family at fixed point sizes, bold only for
 * the prompt line.
 */
#include "dialogs/fonts.h"

namespace qv {

namespace {

QFont LiberationSans(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont ControlFont() { return LiberationSans(8); }
QFont RowFont() { return LiberationSans(9.75); }
QFont PromptLineFont() { return LiberationSans(12, true); }

}  // namespace qv
