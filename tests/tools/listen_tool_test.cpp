/*
 * Runs the listen-to-curve tool end to end through a ToolRig whose window spans -5 .. 5 both ways,
 * with a RecordingOutput in place of the sound device. The tests check the sound played, the
 * prompts asked, the final PromptLine text and background, the saved duration and the interface
 * switches afterwards. Each test queues its answers on the pump before Run, and the run reads them
 * one per yield. PlayPointTone is checked on its own, without a rig.
 */
#include "tools/listen_tool.h"

#include <algorithm>

#include "document/document_schema.h"
#include "support/gui/tool_test_support.h"
#include "support/sound_analysis.h"

namespace qv {
namespace {

using test::ToolRig;

// Keeps what it was asked to play; `works` false stands for a machine without a device.
class RecordingOutput : public SoundOutput {
public:
    // Every call is recorded, including a failing one, so a test can see the attempt. The reason
    // is written only on failure, and `reason` must then be non-null.
    bool Play(const StereoSound& sound, std::string* reason) override {
        played.push_back(sound);
        if (!works) *reason = "No device here";
        return works;
    }
    void Stop() override { ++stops; }

    bool works = true;
    std::vector<StereoSound> played;
    int stops = 0;
};

class ListenToolTest : public ::testing::Test {
protected:
    // All four window fields span -5 .. 5, the same window the point tone test passes as a
    // ViewWindow.
    ListenToolTest() { rig.window.texts = {"-5", "5", "-5", "5"}; }

    void Run() { RunListenToCurve(rig.session, output, grid); }
    bool Asked(const std::string& text) const {
        const auto& h = rig.prompt.history;
        return std::find(h.begin(), h.end(), text) != h.end();
    }
    // Reads back the duration the tool saved, from the settings file at the rig's path.
    std::string Stored() const { return IniFile(rig.settingsPath()).readText(settings_file::kListenSeconds); }

    ToolRig rig;
    RecordingOutput output;
    GridSettings grid;
};

TEST_F(ListenToolTest, PlaysTheFunctionForTheAnsweredSecondsAndSaysWhatItHolds) {
    rig.SetRow(1, "x^2-1");
    // Row 1 is F2, so the function prompt is answered "2"; the second answer is the duration.
    rig.Answer("2");
    rig.Answer("1.5");
    Run();
    ASSERT_EQ(output.played.size(), 1u);
    const StereoSound& sound = output.played[0];
    EXPECT_EQ(sound.frames(), static_cast<std::size_t>(1.5 * kSoundSampleRate));
    // At x = -5 the curve (24) is above the window: the top pitch, on the left.
    EXPECT_NEAR(
        testing::ZeroCrossingPitch(testing::Stretch(sound, 0.01, 0.05, testing::Channel::Left), kSoundSampleRate),
        kHighestPitch, 10);
    // The offered default is 3 while no duration has been stored yet.
    EXPECT_TRUE(Asked("Enter Duration in Seconds: [0.5 to 60] <3>: "));
    // On -5 .. 5, x^2-1 has zeros at -1 and 1, one turning point at 0 and a value everywhere.
    EXPECT_EQ(rig.prompt.Text(), "F2 plays for 1.5 s: 2 zeros, 1 turning point, 0 stretches without value");
    EXPECT_EQ(rig.prompt.background, PromptBackground::ButtonFace);
    EXPECT_FALSE(rig.state.active);
    EXPECT_EQ(rig.window.ui, (test::InterfaceState{true, true, true}));
    EXPECT_EQ(Stored(), "1.5");
}

TEST_F(ListenToolTest, TheLastDurationIsOfferedAndEnterTakesIt) {
    rig.SetRow(0, "1/x");
    rig.Answer("1");
    // The duration is evaluated, so 2*2 plays 4 s, while the typed text itself is what the next
    // prompt offers.
    rig.Answer("2*2");
    rig.Answer("1");
    // The second run's duration prompt gets Enter alone, which takes the offered <2*2>.
    rig.Key(kEnterKey);
    Run();
    Run();
    ASSERT_EQ(output.played.size(), 2u);
    EXPECT_TRUE(Asked("Enter Duration in Seconds: [0.5 to 60] <2*2>: "));
    EXPECT_EQ(output.played[1].frames(), static_cast<std::size_t>(4 * kSoundSampleRate));
    // 1/x has no value at 0, which counts as one stretch without value, and it has neither zeros
    // nor turning points.
    EXPECT_EQ(rig.prompt.Text(), "F1 plays for 4 s: 0 zeros, 0 turning points, 1 stretch without value");
}

TEST_F(ListenToolTest, ADurationOutsideItsRangeIsAskedAgain) {
    rig.SetRow(0, "x");
    rig.Answer("1");
    // 0.1 and 61 both fall outside 0.5 .. 60, and each refusal repeats the prompt with the notice.
    // 0.5 itself is accepted.
    rig.Answer("0.1");
    rig.Answer("61");
    rig.Answer("0.5");
    Run();
    EXPECT_TRUE(Asked("Not a valid duration.  Enter Duration in Seconds: [0.5 to 60] <3>: "));
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_EQ(output.played[0].frames(), static_cast<std::size_t>(0.5 * kSoundSampleRate));
}

TEST_F(ListenToolTest, EscAtTheDurationPlaysNothing) {
    rig.SetRow(0, "x");
    rig.Answer("1");
    rig.Key(kEscKey);
    Run();
    EXPECT_TRUE(output.played.empty());
    EXPECT_EQ(rig.prompt.Text(), "");
    EXPECT_FALSE(rig.state.active);
}

// Without a device the PromptLine says so; the tool has ended and the window works as before.
TEST_F(ListenToolTest, WithoutADeviceThePromptLineSaysSo) {
    output.works = false;
    rig.SetRow(0, "x");
    rig.Answer("1");
    // Enter alone takes the offered duration.
    rig.Answer("");
    Run();
    EXPECT_EQ(output.played.size(), 1u);
    EXPECT_EQ(rig.prompt.Text(), "No device here");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    EXPECT_FALSE(rig.state.active);
    EXPECT_EQ(rig.window.ui, (test::InterfaceState{true, true, true}));
}

TEST_F(ListenToolTest, ADomainBesideTheWindowIsRefused) {
    rig.SetRow(0, "x");
    // A restricted domain of 6 .. 8 lies wholly right of the window's edge at 5, so the tool ends
    // with an error before anything is played.
    rig.window.rows[0].settings.restricted = 1;
    rig.window.rows[0].settings.min = 6;
    rig.window.rows[0].settings.max = 8;
    rig.Answer("1");
    Run();
    EXPECT_TRUE(output.played.empty());
    EXPECT_EQ(rig.prompt.Text(), "Function has no domain inside the window");
    EXPECT_EQ(rig.prompt.background, PromptBackground::Error);
    EXPECT_FALSE(rig.state.active);
}

TEST(PointTone, IsPlayedForATracedPoint) {
    RecordingOutput output;
    // The point (0, 5) lies on the window's top edge, which the tone maps to the highest pitch.
    EXPECT_TRUE(PlayPointTone(output, {0, 5, ErrorClass::None}, ViewWindow{-5, 5, -5, 5}));
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_NEAR(testing::ZeroCrossingPitch(testing::Stretch(output.played[0], 0.02, 0.1), kSoundSampleRate),
                kHighestPitch, 10);
    output.works = false;
    EXPECT_FALSE(PlayPointTone(output, {0, 5, ErrorClass::None}, ViewWindow{-5, 5, -5, 5}));
}

}  // namespace
}  // namespace qv
