#pragma once

// Calculus > Polar > "Area": the area a polar curve sweeps between two picked angles, shaded with
// a light-blue radius per sector while it is summed, the shading kept or removed as the user
// answers, and the result on the PromptLine.

#include "tools/tool_session.h"

namespace qv {

inline constexpr std::uint32_t kPolarShade = 0xFFC0C0;

void RunPolarArea(ToolSession& session);

}  // namespace qv
