#pragma once

// Insert > "Text" writes a free text where the user clicks; Insert > "Point Label" marks a
// picked point of a function with a dot and its coordinates. Both draw in black on picPlot only.

#include <string>

#include "expr/slot_settings.h"
#include "tools/tool_session.h"

namespace qv {

// The font size of a point label, set at every start of the command.
inline constexpr double kPointLabelFontSize = 10;
// The largest text size a text label takes; larger answers keep the size in force.
inline constexpr double kLargestTextSize = 200;

void RunTextLabel(ToolSession& session);
void RunPointLabel(ToolSession& session);

// "(x,y)" for a rectangular slot, "(q,x,y)" otherwise, each number in "0.0##".
std::string PointLabelText(PlotMode mode, double q, const SlotPoint& p);

}  // namespace qv
