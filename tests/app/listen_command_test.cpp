// Calculus > Listen to Curve through the real main window and its real audio output.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/audio_sink_output.h"
#include "app/graph_commands.h"
#include "app/main_window.h"
#include "key_input.h"
#include "shown_window_test.h"
#include "tools/prompt_line.h"

namespace qv {
namespace {

class ListenCommandTest : public test::ShownWindowTest {
protected:
    void Answer(const char* text) {
        Navigation& nav = window_->graphCommands().navigation();
        for (const char* c = text; *c != '\0'; ++c) pump_.then([&nav, c = *c] { nav.KeyTyped(c); });
        pump_.then([&nav] { nav.KeyTyped(kEnterKey); });
    }
};

// Machines without sound (CI among them) have no audio device: the command says so on the
// PromptLine and the window goes on working.
TEST_F(ListenCommandTest, WithoutAnAudioDeviceThePromptLineSaysSoAndTheWindowCarriesOn) {
    if (AudioSinkOutput::DeviceAvailable()) GTEST_SKIP() << "this machine has an audio device";
    test::TypeText(window_->functionRows().row(0).txtF, "x^2");
    Answer("1");
    Answer("");
    window_->menu().listen->trigger();
    EXPECT_EQ(window_->prompt().Text(), kNoAudioDevice);
    EXPECT_EQ(window_->prompt().background(), window_->prompt().ColourOf(PromptBackground::Error));
    EXPECT_FALSE(window_->graphCommands().promptState().active);
    EXPECT_TRUE(window_->field(0)->isEnabled());
    EXPECT_TRUE(window_->plotButton()->isEnabled());
    EXPECT_TRUE(window_->menu().listen->isEnabled());
    // The point tone a trace plays is refused the same way, quietly.
    std::string reason;
    EXPECT_FALSE(window_->soundOutput().Play(StereoSound{kSoundSampleRate, {0, 0}}, &reason));
    EXPECT_EQ(reason, kNoAudioDevice);
}

}  // namespace
}  // namespace qv
