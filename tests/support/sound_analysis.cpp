/*
 * Parses a WAV with the plain 44-byte header into interleaved 16-bit stereo samples and measures
 * slices of it. Stretch cuts a time range into doubles in -1..1, and the other functions read the
 * pitch, the strength of one frequency and the loudness from such a slice. ReadWav accepts only a
 * file whose header fields match exactly and whose sizes agree, so any extra chunk makes it return
 * nothing.
 */
#include "sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qv::testing {

namespace {

// Reads `size` bytes at `at` as an unsigned little-endian number, last byte first: the bytes 0x10
// 0x00 give 16. Callers must keep at + size within the view.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

std::optional<StereoSound> ReadWav(std::string_view bytes) {
    if (bytes.size() < 44 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 8) != "WAVEfmt ") return std::nullopt;
    // Format tag 1 (PCM), 2 channels and 16 bits per sample is the only layout accepted.
    if (LittleEndian(bytes, 20, 2) != 1 || LittleEndian(bytes, 22, 2) != 2 || LittleEndian(bytes, 34, 2) != 16) {
        return std::nullopt;
    }
    if (bytes.substr(36, 4) != "data") return std::nullopt;
    const std::uint32_t size = LittleEndian(bytes, 40, 4);
    // The data size must match both the bytes present and the RIFF size (36 + data), so truncated
    // or padded files are refused.
    if (bytes.size() != 44 + std::size_t{size} || LittleEndian(bytes, 4, 4) != 36 + size) return std::nullopt;
    StereoSound sound;
    sound.sampleRate = static_cast<int>(LittleEndian(bytes, 24, 4));
    for (std::size_t at = 44; at < bytes.size(); at += 2) {
        sound.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, at, 2)));
    }
    return sound;
}

std::vector<double> Stretch(const StereoSound& sound, double from, double to, Channel channel) {
    // Seconds become frame indices by rounding: 0.01 s at 44100 Hz is frame 441. The end is
    // clipped to the sound's frames, and a start past it gives an empty stretch.
    const auto first = static_cast<std::size_t>(std::lround(from * sound.sampleRate));
    const auto last = std::min(sound.frames(), static_cast<std::size_t>(std::lround(to * sound.sampleRate)));
    std::vector<double> out;
    for (std::size_t n = first; n < last; ++n) {
        const double left = sound.samples[2 * n] / 32768.0, right = sound.samples[2 * n + 1] / 32768.0;
        out.push_back(channel == Channel::Left ? left : channel == Channel::Right ? right : left + right);
    }
    return out;
}

double ZeroCrossingPitch(const std::vector<double>& stretch, int sampleRate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t n = 1; n < stretch.size(); ++n) {
        if (stretch[n - 1] < 0 && stretch[n] >= 0) {
            // Linear interpolation places the crossing between the two samples: -0.5 then 0.5 puts
            // it at n - 1 + 0.5.
            const double at = static_cast<double>(n - 1) + stretch[n - 1] / (stretch[n - 1] - stretch[n]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    // The first and last crossings are crossings - 1 periods apart: 11 crossings spanning 100
    // samples at 44100 Hz give 10 * 44100 / 100 = 4410 Hz. Fewer than two crossings give 0.
    return (crossings - 1) * sampleRate / (last - first);
}

double ToneAmplitude(const std::vector<double>& stretch, double hertz, int sampleRate) {
    const double w = 2 * std::numbers::pi * hertz / sampleRate;
    double re = 0, im = 0;
    for (std::size_t n = 0; n < stretch.size(); ++n) {
        re += stretch[n] * std::cos(w * static_cast<double>(n));
        im -= stretch[n] * std::sin(w * static_cast<double>(n));
    }
    // This is the single DFT bin at `hertz`, scaled by 2 / N so that a steady sine of peak A reads
    // about A.
    return stretch.empty() ? 0 : 2 * std::hypot(re, im) / static_cast<double>(stretch.size());
}

double Rms(const std::vector<double>& stretch) {
    double sum = 0;
    for (const double v : stretch) sum += v * v;
    return stretch.empty() ? 0 : std::sqrt(sum / static_cast<double>(stretch.size()));
}

}  // namespace qv::testing
