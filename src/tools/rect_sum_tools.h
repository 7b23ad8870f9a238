#pragma once

// Calculus > Rectangular > "Integrate" and "Area (unsigned)": the trapezoid sum between two
// picked bounds, shaded strip by strip between the curve and the x axis while it is summed, the
// shading kept or removed as the user answers, and the result on the PromptLine.

#include "expr/sums.h"
#include "tools/tool_session.h"

namespace qv {

// Strip colours (0x00BBGGRR): light blue for terms that are not negative and for every strip of
// the unsigned area, light red for the integral's negative terms.
inline constexpr std::uint32_t kShadeBlue = 0xFFC0C0;
inline constexpr std::uint32_t kShadeRed = 0xC0C0FF;

void RunRectangularSum(ToolSession& session, TrapezoidKind kind);

}  // namespace qv
