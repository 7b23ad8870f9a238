#pragma once

// Where sound is played: the audio device in the program, a recorder in tests. Playing returns
// at once; the sound goes on while the program does.

#include <string>

#include "sound/stereo_sound.h"

namespace qv {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing `sound` in place of whatever is playing. False, with a one-line reason,
    // when it cannot be played (no audio device).
    virtual bool Play(const StereoSound& sound, std::string* reason) = 0;
    virtual void Stop() = 0;
};

}  // namespace qv
