#pragma once

// Insert > "Text" writes a free text where the user clicks; Insert > "Point Label" marks a
// picked point of a function with a dot and its coordinates. Both draw in black on picPlot only.

#include <string>

#include "expr/slot_settings.h"
#include "tools/plot_marks.h"
#include "tools/tool_session.h"

namespace qv {

// The largest text size a text label takes; larger answers keep the size in force.
inline constexpr double kLargestTextSize = 200;

void RunTextLabel(ToolSession& session);
void RunPointLabel(ToolSession& session);

}  // namespace qv
