#pragma once

// Sound as the program makes it: 16-bit samples, two channels interleaved (left first), at one
// rate. It is written to WAV files and handed to the audio device as it is.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int kSoundSampleRate = 44100;

struct StereoSound {
    int sampleRate = kSoundSampleRate;
    std::vector<std::int16_t> samples;  // left, right, left, right, ...

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

}  // namespace qv
