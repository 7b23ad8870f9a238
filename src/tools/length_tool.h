#pragma once

// Calculus > "Length": the length of a slot's curve (any mode) between two picked parameters,
// traced in black as its 1000 chords are measured, and the result on the PromptLine.

#include "tools/tool_session.h"

namespace qv {

void RunLength(ToolSession& session);

}  // namespace qv
