#pragma once

// Calculus > Rectangular > "F(x) = dy/dx" and "F(x) = Integral(dx)": the derivative of a
// rectangular slot, or its running integral from a picked start, drawn once column by column
// across the window in a colour derived from the slot's. Nothing is stored: the curve stays on
// picPlot until the plot surface is redrawn.

#include "tools/tool_session.h"

namespace qv {

void RunDerivativePlot(ToolSession& session);
void RunIntegralPlot(ToolSession& session);

}  // namespace qv
