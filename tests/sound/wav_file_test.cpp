#include "sound/wav_file.h"

#include <gtest/gtest.h>

#include "support/sound_analysis.h"

namespace qv {
namespace {

TEST(WavFile, HoldsSixteenBitStereoLittleEndian) {
    StereoSound sound;
    sound.sampleRate = 8000;
    sound.samples = {0, -1, 32767, -32768, 258, -258};
    const std::string bytes = WavBytes(sound);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Byte rate 8000 * 2 channels * 2 bytes, block 4 bytes, 16 bits.
    EXPECT_EQ(bytes.substr(28, 4), std::string("\x00\x7d\x00\x00", 4));
    EXPECT_EQ(bytes.substr(32, 4), std::string("\x04\x00\x10\x00", 4));
    // The samples as written: 258 is 02 01, -258 is FE FE.
    EXPECT_EQ(bytes.substr(52, 4), std::string("\x02\x01\xfe\xfe", 4));
    const auto read = testing::ReadWav(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sampleRate, 8000);
    EXPECT_EQ(read->samples, sound.samples);
}

}  // namespace
}  // namespace qv
