#include "sound/curve_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "support/case_name.h"
#include "support/sound_analysis.h"

namespace qv {
namespace {

using testing::Channel;
using testing::Rms;
using testing::Stretch;
using testing::ToneAmplitude;
using testing::ZeroCrossingPitch;

constexpr double kSeconds = 3;
constexpr int kRate = kSoundSampleRate;

// x from -5 to 5 in three seconds: x = -5 + 10 t / 3.
double TimeOfX(double x) { return (x + 5) / 10 * kSeconds; }

// Units so large that the only grid lines inside the window are the axes: the y axis ticks, the
// x axis is heard as zeros.
CurveSoundScene Scene(double xMajor = 1000, double yMajor = 1000) {
    return {ViewWindow{-5, 5, -5, 5}, xMajor, yMajor, -5, 5};
}

CurveSound Render(const std::string& text, const CurveSoundScene& scene = Scene()) {
    Evaluator evaluator;
    CompiledCurve curve(evaluator, PlotMode::Rectangular, text);
    return RenderCurveSound(curve, scene, kSeconds, kRate);
}

struct PitchCase {
    const char* name;
    const char* text;
    double hertz;
};

class CurvePitch : public ::testing::TestWithParam<PitchCase> {};

// Three octaves from Ymin to Ymax, equal steps of height equal intervals, held at the edges.
TEST_P(CurvePitch, RisesWithTheHeightOnAThreeOctaveScale) {
    const CurveSound heard = Render(GetParam().text);
    ASSERT_EQ(heard.sound.frames(), static_cast<std::size_t>(kSeconds * kRate));
    for (const double at : {0.5, 1.1, 2.5}) {
        EXPECT_NEAR(ZeroCrossingPitch(Stretch(heard.sound, at, at + 0.2), kRate), GetParam().hertz,
                    GetParam().hertz * 0.003)
            << "at " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, CurvePitch,
                         ::testing::Values(PitchCase{"AtYmin", "-5", 220}, PitchCase{"Middle", "0", 622.254},
                                           PitchCase{"ThreeQuarters", "2.5", 1046.502}, PitchCase{"AtYmax", "5", 1760},
                                           PitchCase{"AboveTheWindow", "40", 1760},
                                           PitchCase{"BelowTheWindow", "-40", 220}),
                         testing::CaseName());

TEST(CurveSound, ACurveOffTheGraphIsHeardQuieter) {
    const double inside = Rms(Stretch(Render("5").sound, 1, 2));
    const double above = Rms(Stretch(Render("6").sound, 1, 2));
    EXPECT_GT(inside, 0.2);
    EXPECT_LT(above, inside / 2);
    EXPECT_GT(above, 0.05);
}

TEST(CurveSound, ThePlaceBetweenTheSpeakersFollowsX) {
    const StereoSound sound = Render("1").sound;
    const auto level = [&](double at, Channel channel) { return Rms(Stretch(sound, at, at + 0.05, channel)); };
    EXPECT_GT(level(0.01, Channel::Left), 20 * level(0.01, Channel::Right));
    EXPECT_GT(level(2.94, Channel::Right), 20 * level(2.94, Channel::Left));
    EXPECT_NEAR(level(1.475, Channel::Left), level(1.475, Channel::Right), 0.01 * level(1.475, Channel::Left));
    // At x = -2.5 a quarter of the way: left louder, right still heard.
    EXPECT_GT(level(0.74, Channel::Left), 2 * level(0.74, Channel::Right));
    EXPECT_GT(level(0.74, Channel::Right), 0.05);
}

struct Mark {
    SoundMark mark;
    double x;
};

struct MarksCase {
    const char* name;
    const char* text;
    double xMajor, yMajor;
    std::vector<Mark> marks;  // in time order
};

class CurveMarks : public ::testing::TestWithParam<MarksCase> {};

constexpr double kPi = 3.14159265358979;
constexpr SoundMark kTick = SoundMark::GridLine, kZero = SoundMark::Zero, kTurn = SoundMark::Extremum,
                    kNoValue = SoundMark::Undefined;

// Marks that fall together (a tick on the y axis at a turning point) may come in either order.
TEST_P(CurveMarks, AreFoundWhereTheCurveHasThem) {
    const MarksCase& c = GetParam();
    const CurveSound heard = Render(c.text, Scene(c.xMajor, c.yMajor));
    EXPECT_EQ(heard.marks.size(), c.marks.size());
    for (const Mark& expected : c.marks) {
        const auto found = std::find_if(heard.marks.begin(), heard.marks.end(), [&](const HeardMark& m) {
            return m.mark == expected.mark && std::abs(m.x - expected.x) < 0.004;
        });
        ASSERT_NE(found, heard.marks.end()) << "mark " << static_cast<int>(expected.mark) << " at x = " << expected.x;
        EXPECT_NEAR(found->seconds, TimeOfX(expected.x), 0.0015) << "at x = " << expected.x;
    }
    EXPECT_TRUE(std::is_sorted(heard.marks.begin(), heard.marks.end(),
                               [](const HeardMark& a, const HeardMark& b) { return a.seconds < b.seconds; }));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveMarks,
    ::testing::Values(
        MarksCase{"SineZerosAndTurns",
                  "sin(x)",
                  1000,
                  1000,
                  {{kTurn, -3 * kPi / 2},
                   {kZero, -kPi},
                   {kTurn, -kPi / 2},
                   {kZero, 0},
                   {kTick, 0},
                   {kTurn, kPi / 2},
                   {kZero, kPi},
                   {kTurn, 3 * kPi / 2}}},
        MarksCase{
            "ParabolaTurnsBetweenItsZeros", "x^2-1", 1000, 1000, {{kZero, -1}, {kTurn, 0}, {kTick, 0}, {kZero, 1}}},
        // Vertical lines at every whole x; the horizontal ones are crossed at the same moments and
        // tick once; the x axis is the zero.
        MarksCase{"GridLinesTickOnce",
                  "x/2",
                  1,
                  1,
                  {{kTick, -4},
                   {kTick, -3},
                   {kTick, -2},
                   {kTick, -1},
                   {kZero, 0},
                   {kTick, 0},
                   {kTick, 1},
                   {kTick, 2},
                   {kTick, 3},
                   {kTick, 4}}},
        MarksCase{"HorizontalLinesOnly",
                  "x^3/10",
                  1000,
                  2,
                  {{kTick, -3.41995}, {kTick, -2.71442}, {kZero, 0}, {kTick, 0}, {kTick, 2.71442}, {kTick, 3.41995}}},
        // The pole is a stretch without value, not a zero nor a turn, and its y axis is not
        // crossed by the curve.
        MarksCase{"PoleHasNoValue", "1/x", 1000, 1000, {{kNoValue, 0}}},
        MarksCase{"RootStartsWithoutValue", "sqr(x)", 1000, 1000, {{kNoValue, -5}}},
        MarksCase{"AboveTheWindowOnlyTheYAxisTicks", "x+7", 1000, 1000, {{kTick, 0}}},
        // Units so small that the lines would come faster than they can be told apart.
        MarksCase{"DenseGridIsNotTicked", "x+7", 0.01, 0.01, {}}),
    testing::CaseName());

TEST(CurveSound, EachMarkIsHeardAtItsTime) {
    const CurveSound heard = Render("x/2", Scene(1, 1));
    const StereoSound& sound = heard.sound;
    const auto strength = [&](double at, SoundMark mark) {
        const MarkTone tone = ToneOf(mark);
        return ToneAmplitude(Stretch(sound, at, at + tone.seconds), tone.hertz, kRate);
    };
    // The zero at x = 0, t = 1.5 s; a tick at x = 1, t = 1.8 s; nothing of either at 1.65 s.
    EXPECT_GT(strength(1.5, kZero), 0.1);
    EXPECT_LT(strength(1.65, kZero), 0.01);
    EXPECT_GT(strength(TimeOfX(1), kTick), 0.1);
    EXPECT_LT(strength(1.65, kTick), 0.03);
}

TEST(CurveSound, AStretchWithoutValueIsSilentAfterItsTone) {
    const StereoSound sound = Render("sqr(x)").sound;
    const MarkTone tone = ToneOf(kNoValue);
    EXPECT_GT(ToneAmplitude(Stretch(sound, 0, tone.seconds), tone.hertz, kRate), 0.1);
    EXPECT_EQ(Rms(Stretch(sound, tone.seconds + 0.01, 1.49)), 0);
    EXPECT_GT(Rms(Stretch(sound, 1.6, 2.9)), 0.2);
}

TEST(CurveSound, PolarCurvesSweepTheirDomain) {
    Evaluator evaluator;
    CompiledCurve circle(evaluator, PlotMode::Polar, "4");
    const CurveSoundScene scene{ViewWindow{-5, 5, -5, 5}, 1000, 1000, 0, 2 * kPi};
    const CurveSound heard = RenderCurveSound(circle, scene, kSeconds, kRate);
    // y = 4 sin(a): zeros at a = pi, a top at pi/2 and a bottom at 3 pi/2, where the y axis is
    // crossed too.
    std::vector<HeardMark> marks;
    std::copy_if(heard.marks.begin(), heard.marks.end(), std::back_inserter(marks),
                 [](const HeardMark& m) { return m.mark != kTick; });
    EXPECT_EQ(heard.marks.size() - marks.size(), 2u);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].mark, kTurn);
    EXPECT_NEAR(marks[0].seconds, 0.75, 0.002);
    EXPECT_EQ(marks[1].mark, kZero);
    EXPECT_NEAR(marks[1].seconds, 1.5, 0.002);
    EXPECT_EQ(marks[2].mark, kTurn);
    // The point starts at (4, 0), on the right, and is at (-4, 0) half way.
    const auto level = [&](double at, Channel channel) { return Rms(Stretch(heard.sound, at, at + 0.05, channel)); };
    EXPECT_GT(level(0.02, Channel::Right), 4 * level(0.02, Channel::Left));
    EXPECT_GT(level(1.4, Channel::Left), 4 * level(1.4, Channel::Right));
}

TEST(CurveSound, TheDurationIsKeptWithinItsLimits) {
    Evaluator evaluator;
    CompiledCurve curve(evaluator, PlotMode::Rectangular, "x");
    EXPECT_EQ(RenderCurveSound(curve, Scene(), 0.01, 8000).sound.frames(), 4000u);
    EXPECT_EQ(RenderCurveSound(curve, Scene(), 1e9, 100).sound.frames(), 6000u);
    EXPECT_EQ(RenderCurveSound(curve, Scene(), 1.25, 8000).sound.frames(), 10000u);
}

struct SweepCase {
    const char* name;
    PlotMode mode;
    int restricted;
    double min, max;
    bool any;
    double from, to;
};

class Sweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, IsTheWindowOrTheDomain) {
    const SweepCase& c = GetParam();
    SlotSettings settings;
    settings.mode = c.mode;
    settings.restricted = c.restricted;
    settings.min = c.min;
    settings.max = c.max;
    const auto sweep = SweepOf(settings, ViewWindow{-5, 5, -2, 2});
    ASSERT_EQ(sweep.has_value(), c.any);
    if (!c.any) return;
    EXPECT_EQ(sweep->from, c.from);
    EXPECT_EQ(sweep->to, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Sweep,
    ::testing::Values(SweepCase{"Window", PlotMode::Rectangular, 0, 1, 2, true, -5, 5},
                      SweepCase{"DomainInsideTheWindow", PlotMode::Rectangular, 1, 1, 2, true, 1, 2},
                      SweepCase{"DomainCutByTheWindow", PlotMode::Rectangular, 1, -9, 3, true, -5, 3},
                      SweepCase{"DomainBesideTheWindow", PlotMode::Rectangular, 1, 6, 9, false, 0, 0},
                      SweepCase{"PolarDomain", PlotMode::Polar, 0, 0, 6, true, 0, 6},
                      SweepCase{"EmptyDomain", PlotMode::Parametric, 0, 3, 3, false, 0, 0}),
    testing::CaseName());

TEST(PointTone, HasThePointsPitchAndPlace) {
    const ViewWindow w{-5, 5, -5, 5};
    const StereoSound high = RenderPointTone({5, 5, ErrorClass::None}, w, 0.12, kRate);
    EXPECT_NEAR(ZeroCrossingPitch(Stretch(high, 0.02, 0.1, Channel::Right), kRate), 1760, 10);
    EXPECT_LT(Rms(Stretch(high, 0, 0.12, Channel::Left)), 1e-4);
    const StereoSound none = RenderPointTone({0, 0, ErrorClass::Domain}, w, 0.12, kRate);
    const MarkTone tone = ToneOf(kNoValue);
    EXPECT_GT(ToneAmplitude(Stretch(none, 0, tone.seconds), tone.hertz, kRate), 0.1);
}

}  // namespace
}  // namespace qv
