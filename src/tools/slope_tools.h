#pragma once

// The Calculus menu's "dY/dX", "Tangent Line" and "Normal Line": one picked point of any slot,
// its slope on the PromptLine, or the tangent or normal through it drawn dotted with its
// equation.

#include "tools/tool_session.h"
#include "view/view_window.h"

namespace qv {

enum class SlopeCommand { Slope, Tangent, Normal };

void RunSlopeCommand(ToolSession& session, SlopeCommand command);

// The line through (x0, y0) with slope m, drawn with the surface's pen from the window's left
// edge to its right edge; an end beyond the top or bottom edge is moved along the line onto it.
void DrawLineAcross(Canvas& surface, const ViewWindow& w, double x0, double y0, double m);

// ",   Y = m*X + b" after the parameter, as the tangent and normal show their line.
std::string LineEquationText(double x0, double y0, double m);

}  // namespace qv
