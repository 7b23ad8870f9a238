#pragma once

// Reading a WAV file back and measuring what is heard in it: the pitch of a stretch, the
// strength of one frequency, the loudness of each channel.

#include <optional>
#include <string_view>
#include <vector>

#include "sound/stereo_sound.h"

namespace qv::testing {

// The samples of a 16-bit PCM stereo WAV file, nothing when the file is not one.
std::optional<StereoSound> ReadWav(std::string_view bytes);

enum class Channel { Left, Right, Both };

// The samples of the stretch [from, to) seconds, in -1..1 (Both: the sum of the channels).
std::vector<double> Stretch(const StereoSound& sound, double from, double to, Channel channel = Channel::Both);

// The pitch of a stretch holding one tone, from the mean spacing of its upward zero crossings.
double ZeroCrossingPitch(const std::vector<double>& stretch, int sampleRate);

// The amplitude of the stretch's component at `hertz` (a Goertzel filter): about the tone's
// peak amplitude for a steady sine, near 0 where the frequency is absent.
double ToneAmplitude(const std::vector<double>& stretch, double hertz, int sampleRate);

double Rms(const std::vector<double>& stretch);

}  // namespace qv::testing
