#pragma once

// The font of the graph's text: Liberation Sans (metric-compatible with the face the surfaces
// were laid out with) at a size in points, counted at 96 pixels per inch and times the scale.

#include <QFont>
#include <QString>
#include <string_view>

namespace qv {

// A text of the drawing calls (UTF-8) as Qt takes it.
inline QString GraphText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// At scale 1 the text is aliased and fully hinted, which the pixel-exact pictures rely on; at
// other scales it is smoothed like the text of the widgets around the graph.
QFont GraphFont(double points, double scale);

}  // namespace qv
