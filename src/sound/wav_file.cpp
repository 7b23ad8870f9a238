/*
 * Builds a whole WAV file in memory: a 44-byte header for 16-bit, two-channel PCM at the sound's
 * rate, then every sample, each number written byte by byte through PutLittleEndian.
 */
#include "sound/wav_file.h"

#include <cstdint>

namespace qv {

namespace {

// Appends the low `bytes` bytes of value, least significant first: 0x1234 with 2 bytes gives 0x34,
// then 0x12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string WavBytes(const StereoSound& sound) {
    constexpr std::uint32_t kChannels = 2, kBytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * kBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of the format block and 8 of
    // the data header, so 36 plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);  // the size of the format block
    PutLittleEndian(out, 1, 2);   // integer PCM
    PutLittleEndian(out, kChannels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * kChannels * kBytesPerSample, 4);
    PutLittleEndian(out, kChannels * kBytesPerSample, 2);
    PutLittleEndian(out, 8 * kBytesPerSample, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : sound.samples) {
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace qv
