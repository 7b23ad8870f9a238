#pragma once

// A control whose background colour is fixed by the program (white function rows, the prompt
// line's green and red) must not keep the text colour of the desktop's palette: a dark palette
// has light text, which vanishes on a light background. The background is therefore always set
// together with a text colour that reads on it.

#include <QColor>
#include <QPalette>

namespace qv {

// The contrast ratio of two colours, 1 (same lightness) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `background` in role `backgroundRole` of every colour group, and in `textRole` the palette's
// own text colour where it reads well on it, black or white otherwise. A disabled control keeps
// a fainter text, as disabled controls show.
void SetReadableColours(QPalette& palette, QPalette::ColorRole backgroundRole, const QColor& background,
                        QPalette::ColorRole textRole);

}  // namespace qv
