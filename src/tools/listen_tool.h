#pragma once

// Calculus > Listen to Curve: a function's curve over the window played as sound (the pitch
// follows y, the place between the speakers x; ticks and tones mark grid lines, zeros, turning
// points and stretches without value), in a duration the user answers. The sound plays on after
// the tool has ended; without an audio device the PromptLine says so and nothing else changes.

#include <string>
#include <vector>

#include "sound/curve_sound.h"
#include "sound/sound_output.h"
#include "tools/tool_session.h"
#include "view/grid_settings.h"

namespace qv {

void RunListenToCurve(ToolSession& session, SoundOutput& output, const GridSettings& grid);

// The text the PromptLine shows once the sound plays, e.g. "F1 plays for 3 s: 2 zeros,
// 1 turning point".
std::string ListenResultText(int slot, double seconds, const std::vector<HeardMark>& marks);

// A short tone for one point of a curve (a step of a trace): its pitch and place in the window,
// or the tone of a point without value. False when it cannot be played; a trace goes on silently.
bool PlayPointTone(SoundOutput& output, const SlotPoint& point, const ViewWindow& window);

}  // namespace qv
