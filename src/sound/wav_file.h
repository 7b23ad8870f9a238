#pragma once

// The RIFF WAVE file of a sound: 16-bit PCM, two channels.

#include <string>

#include "sound/stereo_sound.h"

namespace qv {

// The whole file: the 44-byte header, then the samples, little-endian.
std::string WavBytes(const StereoSound& sound);

}  // namespace qv
