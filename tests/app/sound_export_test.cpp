// quorvanta --export OUT.wav: one function of a project heard, written as a WAV file.

#include "app/sound_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/document_schema.h"
#include "document/ini_file.h"
#include "run_program.h"
#include "sound/curve_sound.h"
#include "support/sound_analysis.h"

namespace qv {
namespace {

namespace wf = working_file;
using testing::ToneAmplitude;
using testing::ZeroCrossingPitch;

// F1 cannot be read; F2 a line through the origin; F3 a half circle of radius 3, without value
// beyond it. The window is -5..5 both ways with the grid's unit 1.
void WriteProject(const QString& path) {
    IniFile f(path.toStdString());
    auto set = [&f](const IniKey& key, const std::string& value) { ASSERT_TRUE(f.writeText(key, value)); };
    set(wf::FunctionText(0, PlotMode::Rectangular), "x+*");
    set(wf::SlotEnabled(0), "1");
    set(wf::FunctionText(1, PlotMode::Rectangular), "x/2");
    set(wf::SlotEnabled(1), "1");
    set(wf::FunctionText(2, PlotMode::Rectangular), "sqr(9-x^2)");
    set(wf::SlotEnabled(2), "1");
    set(wf::FunctionText(3, PlotMode::Rectangular), "x");
    set(wf::kSquareUnits, "0");
}

class SoundExportTest : public ::testing::Test {
protected:
    void SetUp() override { WriteProject(In("p.lvx")); }
    QString In(const char* name) const { return dir_.path() + "/" + name; }

    // The program itself, as a user runs it; the exit status and standard error.
    std::pair<int, QString> Run(const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", In("config"));
        return testing::RunProgram(arguments, environment);
    }
    StereoSound Heard(const char* name) const {
        QFile file(In(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        const auto sound =
            testing::ReadWav(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        EXPECT_TRUE(sound) << name << " is no 16-bit stereo WAV file";
        return sound.value_or(StereoSound{});
    }

    QTemporaryDir dir_;
};

TEST(SoundExportArguments, SlotAndDurationBelongToSound) {
    struct Case {
        QStringList arguments;
        bool ok;
        int slot;
        double seconds;
    };
    const Case cases[] = {
        {{"out.wav", "p.lvx"}, true, 0, 3},
        {{"out.WAV", "p.lvx", "--slot", "4", "--duration=0.5"}, true, 4, 0.5},
        {{"--duration", "60", "out.wav", "p.lvx", "--slot=1"}, true, 1, 60},
        {{"out.wav", "p.lvx", "--slot", "0"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--slot", "5"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--slot", "one"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--slot"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--duration", "0.4"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--duration", "61"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--duration", "nan"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--size", "10x10"}, false, 0, 0},
        {{"out.wav", "p.lvx", "--scale", "2"}, false, 0, 0},
        {{"out.png", "p.lvx", "--slot", "1"}, false, 0, 0},
        {{"out.svg", "p.lvx", "--duration", "2"}, false, 0, 0},
    };
    for (const Case& k : cases) {
        QString error;
        const std::optional<ExportOptions> o = ParseExportArguments(k.arguments, &error);
        ASSERT_EQ(o.has_value(), k.ok) << k.arguments.join(' ').toStdString();
        if (!o) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(error.contains('\n'));
            continue;
        }
        EXPECT_EQ(o->slot, k.slot);
        EXPECT_EQ(o->seconds, k.seconds);
    }
}

// x/2 over 2 s: x = -5 + 5t, so a grid line every 0.2 s and the zero at 1 s. The pitch at y is
// 220 * 8^((y + 5) / 10) Hz.
TEST_F(SoundExportTest, TheWavHoldsThePitchTicksAndZeroOfTheCurve) {
    const auto [status, errors] = Run({"--export", In("line.wav"), In("p.lvx"), "--slot", "2", "--duration", "2"});
    ASSERT_EQ(status, 0) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    const StereoSound sound = Heard("line.wav");
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.frames(), 88200u);
    const struct { double seconds, hertz; } moments[] = {{0.3, 432.6}, {0.9, 590.9}, {1.7, 894.8}};
    for (const auto& m : moments) {
        const auto stretch = testing::Stretch(sound, m.seconds - 0.02, m.seconds + 0.02);
        EXPECT_NEAR(ZeroCrossingPitch(stretch, sound.sampleRate), m.hertz, m.hertz * 0.01) << m.seconds;
    }
    const auto strength = [&](double at, SoundMark mark) {
        const MarkTone tone = ToneOf(mark);
        return ToneAmplitude(testing::Stretch(sound, at, at + tone.seconds), tone.hertz, sound.sampleRate);
    };
    for (const double tick : {0.2, 0.4, 1.4, 1.8}) EXPECT_GT(strength(tick, SoundMark::GridLine), 0.1) << tick;
    EXPECT_LT(strength(0.3, SoundMark::GridLine), 0.03);
    EXPECT_GT(strength(1.0, SoundMark::Zero), 0.1);
    EXPECT_LT(strength(0.5, SoundMark::Zero), 0.01);
}

// The half circle: no value until x = -3 (t = 0.4 s of 2 s) and after x = 3 (1.6 s); its top at
// x = 0 (1 s).
TEST_F(SoundExportTest, StretchesWithoutValueAndTurningPointsHaveTheirTones) {
    const auto [status, errors] = Run({"--export", In("arc.wav"), In("p.lvx"), "--slot=3", "--duration=2"});
    ASSERT_EQ(status, 0) << errors.toStdString();
    const StereoSound sound = Heard("arc.wav");
    const auto strength = [&](double at, SoundMark mark) {
        const MarkTone tone = ToneOf(mark);
        return ToneAmplitude(testing::Stretch(sound, at, at + tone.seconds), tone.hertz, sound.sampleRate);
    };
    EXPECT_GT(strength(0, SoundMark::Undefined), 0.1);
    EXPECT_GT(strength(1.601, SoundMark::Undefined), 0.1);
    EXPECT_LT(strength(0.7, SoundMark::Undefined), 0.01);
    EXPECT_EQ(testing::Rms(testing::Stretch(sound, 0.13, 0.39)), 0);
    EXPECT_GT(strength(1.0, SoundMark::Extremum), 0.1);
    EXPECT_LT(strength(0.7, SoundMark::Extremum), 0.01);
}

// Without --slot the first enabled function is heard: here it cannot be read. A function that
// is not enabled is refused too. One line on standard error each, and no file.
TEST_F(SoundExportTest, AFunctionThatCannotBeHeardIsReportedAndWritesNothing) {
    const struct {
        QStringList options;
        const char* says;
    } cases[] = {{{}, "Syntax Error in F1"}, {{"--slot", "4"}, "F4 is not enabled"}};
    for (const auto& k : cases) {
        const auto [status, errors] = Run(QStringList{"--export", In("none.wav"), In("p.lvx")} + k.options);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(errors.count('\n'), 1);
        EXPECT_TRUE(errors.contains(k.says)) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(In("none.wav")));
    }
    EXPECT_FALSE(QFile::exists(In("config")));
}

// --param gives a sound the project's parameters too; one the project lacks is a usage error.
TEST_F(SoundExportTest, AParameterThatTheProjectLacksIsAUsageError) {
    const auto [status, errors] = Run({"--export", In("k.wav"), In("p.lvx"), "--slot", "2", "--param", "k=2"});
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(errors.contains("has no parameter \"k\"")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(In("k.wav")));
}

}  // namespace
}  // namespace qv
