#pragma once

// A curve heard instead of seen. The curve is swept in a chosen time: its height is the pitch,
// from 220 Hz at the bottom of the window to 1760 Hz at the top (three octaves, so equal steps
// of y are equal musical intervals), and its x the place between the left and right speaker.
// Short marks are mixed in: a tick where the curve crosses a major grid line, and a tone of its
// own for each zero, each turning point (extremum) and the start of each stretch where the curve
// has no value. Everything here is computation: no device, no toolkit.

#include <optional>
#include <vector>

#include "expr/compiled_curve.h"
#include "expr/slot_settings.h"
#include "sound/stereo_sound.h"
#include "view/view_window.h"

namespace qv {

inline constexpr double kDefaultListenSeconds = 3;
inline constexpr double kMinListenSeconds = 0.5;
inline constexpr double kMaxListenSeconds = 60;
inline constexpr double kLowestPitch = 220;    // Hz, the curve at Ymin or below
inline constexpr double kHighestPitch = 1760;  // Hz, the curve at Ymax or above

enum class SoundMark { GridLine, Zero, Extremum, Undefined };

// A mark's tone: a sine of this pitch, shaped by a smooth swell and fade over its length.
struct MarkTone {
    double hertz;
    double seconds;
};
MarkTone ToneOf(SoundMark mark);

// A mark as heard: when it starts, and the x that places it between the speakers.
struct HeardMark {
    SoundMark mark;
    double seconds;
    double x;
};

// What is swept and what the sound is measured against: the parameter runs from `from` to
// `to` (x in rectangular mode, the angle or t otherwise), the window gives pitch and place, and
// the grid's major units the lines that tick.
struct CurveSoundScene {
    ViewWindow window;
    double xMajor = 1, yMajor = 1;
    double from = 0, to = 0;
};

struct CurveSound {
    StereoSound sound;
    std::vector<HeardMark> marks;  // in time order
};

// The parameter a slot is heard over: the window's X range in rectangular mode (only the part
// inside the domain when it is restricted), the domain in the other modes. Nothing when that
// leaves no interval.
struct ParameterSweep {
    double from, to;
};
std::optional<ParameterSweep> SweepOf(const SlotSettings& settings, const ViewWindow& window);

// The pitch for a height and the place (0 left, 1 right) for an x, each held at the window's
// edge beyond it.
double PitchAt(const ViewWindow& window, double y);
double PlaceAt(const ViewWindow& window, double x);

// The curve over the scene in `seconds` (kept within kMinListenSeconds..kMaxListenSeconds).
CurveSound RenderCurveSound(CompiledCurve& curve, const CurveSoundScene& scene, double seconds,
                            int sampleRate = kSoundSampleRate);

// One short tone for one point (a step of a trace): its pitch and place, or the mark of a point
// without a value.
StereoSound RenderPointTone(const SlotPoint& point, const ViewWindow& window, double seconds = 0.12,
                            int sampleRate = kSoundSampleRate);

}  // namespace qv
