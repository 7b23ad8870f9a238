#pragma once

// The Calculus > Rectangular menu's "Zero", "Minimum", "Maximum" and "Intersection": two bounds
// picked on the graph of rectangular slots, a search between them, and the point found marked
// with a crossed circle and written on the PromptLine.

#include "expr/search.h"
#include "tools/tool_session.h"

namespace qv {

enum class RectSearch { Zero, Minimum, Maximum };

// The Intersection's bound lines.
inline constexpr std::uint32_t kIntersectionPen = 0x808080;

// Every run starts its bisection midpoint at 0 (equal bounds therefore test F(0)).
void RunRectSearch(ToolSession& session, RectSearch search);
void RunRectIntersection(ToolSession& session);

// A circle of radius 6 with a cross through it, centred at (cx, cy) as given (not brought to
// whole pixels), in the surface's pen; a centre far outside the surface is held 1000 pixels
// beyond its edge, so that it draws nothing there.
void DrawCrossedCircle(Canvas& surface, double cx, double cy);

}  // namespace qv
