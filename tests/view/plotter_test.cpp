#include "view/plotter.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/evaluator.h"
#include "plot_surface_test.h"
#include "support/case_name.h"
#include "surface_test_util.h"
#include "view/event_pump.h"

namespace qv {
namespace {

using Outcome = PlotSlotResult::Outcome;

class PlotterTest : public test::PlotSurfaceTest {
protected:
    PlotSlotResult Plot(const std::string& f, const SlotSettings& settings, const std::string& y = "") {
        return Draw(f, settings, y);
    }

    static SlotSettings Settings(PlotMode mode, bool connected = true, int width = 1) {
        SlotSettings s = DefaultSlotSettings(0);
        s.mode = mode;
        s.connected = connected;
        s.width = width;
        return s;
    }

    // Red pixels in the columns [x0, x1].
    int RedInColumns(int x0, int x1) const {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            for (std::uint32_t p : test::Column(plot_, x)) n += p == kRed;
        return n;
    }
};

TEST_F(PlotterTest, RectangularSlotSamplesEveryColumnInItsColourAndWidth) {
    SlotSettings s = Settings(PlotMode::Rectangular, true, 3);
    s.color = 0x00C000;
    // y = 1 lies on row (5 - 1) * 100 / 10 = 40; a 3-pixel pen covers rows 39 to 41.
    EXPECT_EQ(Plot("1", s).outcome, Outcome::Completed);
    EXPECT_EQ(pump_.yieldCount(), 201);  // columns 0 ... W inclusive, one yield each
    EXPECT_EQ(test::CountPixels(plot_, 0x00C000), 3 * 200);
    for (int row : {39, 40, 41}) EXPECT_EQ(plot_.Point(0, row), 0x00C000u) << row;
    EXPECT_EQ(plot_.Point(100, 38), kWhite);
    EXPECT_EQ(plot_.Point(100, 42), kWhite);
}

// With an even width x = 0 falls exactly on column 100 (division by zero); with an odd width no
// column does, and only the huge values beside 0 (outside the extended window) lift the pen.
// Joining the branches would draw a vertical line through columns 97..103.
TEST_F(PlotterTest, ReciprocalBranchesAreNeverJoinedAcrossZero) {
    for (int width : {200, 201}) {
        SCOPED_TRACE(width);
        Show(width, 100, {-5, 5, -5, 5});
        EXPECT_EQ(Plot("1/x", Settings(PlotMode::Rectangular)).outcome, Outcome::Completed);
        EXPECT_EQ(RedInColumns(97, 103), 0);
        EXPECT_GT(RedInColumns(90, 96), 0);
        EXPECT_GT(RedInColumns(105, 110), 0);
    }
}

TEST_F(PlotterTest, SquareRootIsDrawnOnlyRightOfZero) {
    EXPECT_EQ(Plot("sqr(x)", Settings(PlotMode::Rectangular)).outcome, Outcome::Completed);
    EXPECT_EQ(RedInColumns(0, 99), 0);
    EXPECT_EQ(plot_.Point(100, 50), kRed);  // sqr(0) = 0
    EXPECT_GT(RedInColumns(199, 199), 0);   // up to the right edge
}

TEST_F(PlotterTest, RestrictedSlotDrawsOnlyColumnsInsideItsDomain) {
    SlotSettings s = Settings(PlotMode::Rectangular);
    s.restricted = 1;
    s.min = 0;
    s.max = 2;
    EXPECT_EQ(Plot("1", s).outcome, Outcome::Completed);
    // x = 0 is column 100 and x = 2 column 140; the line leaves out its last pixel.
    EXPECT_EQ(test::CountPixels(plot_, kRed), 40);
    EXPECT_EQ(plot_.Point(100, 40), kRed);
    EXPECT_EQ(plot_.Point(139, 40), kRed);
    EXPECT_EQ(pump_.yieldCount(), 201);  // skipped columns are steps too
}

// Polar r = 1 over one turn in steps of 0.1: angles 0, 0.1, ..., 6.2 by repeated addition.
TEST_F(PlotterTest, PolarUnitCircleHas63PointsAndStopsShortOfClosing) {
    Show(600, 600, {-1.5, 1.5, -1.5, 1.5});
    SlotSettings s = Settings(PlotMode::Polar, false);
    s.min = 0;
    s.max = 6.28318530717958;
    s.step = 0.1;
    EXPECT_EQ(Plot("1", s).outcome, Outcome::Completed);
    EXPECT_EQ(pump_.yieldCount(), 63);
    EXPECT_EQ(test::CountPixels(plot_, kRed), 63);

    // Connected: the first point is (500, 300), the last (499.3, 316.6); nothing joins them.
    plot_.Cls();
    s.connected = true;
    EXPECT_EQ(Plot("1", s).outcome, Outcome::Completed);
    EXPECT_EQ(plot_.Point(500, 300), kRed);
    for (int row = 303; row <= 313; ++row) {
        EXPECT_EQ(plot_.Point(499, row), kWhite) << row;
        EXPECT_EQ(plot_.Point(500, row), kWhite) << row;
    }
}

// The parametric run goes one step beyond the maximum: t = 0 ... 11.
TEST_F(PlotterTest, ParametricRunEndsOneStepBeyondItsMaximum) {
    Show(140, 140, {-1, 13, -1, 13});
    SlotSettings s = Settings(PlotMode::Parametric, false);
    s.min = 0;
    s.max = 10;
    s.step = 1;
    EXPECT_EQ(Plot("t", s, "t").outcome, Outcome::Completed);
    EXPECT_EQ(test::CountPixels(plot_, kRed), 12);
    EXPECT_EQ(plot_.Point(10, 130), kRed);    // t = 0
    EXPECT_EQ(plot_.Point(120, 20), kRed);    // t = 11
    EXPECT_EQ(plot_.Point(130, 10), kWhite);  // t = 12 is not reached
}

// A valid point between two gaps only moves the pen of a connected slot.
TEST_F(PlotterTest, LoneValidPointDrawsOnlyAsADot) {
    const std::string onlyAtZero = "sqr(x)+sqr(0-x)";
    EXPECT_EQ(Plot(onlyAtZero, Settings(PlotMode::Rectangular, true)).outcome, Outcome::Completed);
    EXPECT_EQ(Inked(), 0);
    EXPECT_EQ(Plot(onlyAtZero, Settings(PlotMode::Rectangular, false)).outcome, Outcome::Completed);
    EXPECT_EQ(test::CountPixels(plot_, kRed), 1);
    EXPECT_EQ(plot_.Point(100, 50), kRed);
}

struct SyntaxCase {
    const char* name;
    PlotMode mode;
    const char* f;
    const char* y;
    ViewWindow window;
    std::int16_t error;
    bool inYText;
};

class PlotterSyntaxTest : public PlotterTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(PlotterSyntaxTest, AbandonsTheSlotAndNamesTheFailingText) {
    const SyntaxCase& c = GetParam();
    window_ = c.window;
    SlotSettings s = Settings(c.mode);
    s.max = 10;
    const PlotSlotResult result = Plot(c.f, s, c.y);
    EXPECT_EQ(result.outcome, Outcome::SyntaxError);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.inYText, c.inYText);
    EXPECT_EQ(pump_.yieldCount(), 1);
    EXPECT_EQ(Inked(), 0);
}

constexpr ViewWindow kAroundZero{-5, 5, -5, 5};
// The failed point's value 0 lies far outside this window; the wrong text is still reported.
constexpr ViewWindow kFarFromZero{-5, 5, 100, 110};

INSTANTIATE_TEST_SUITE_P(
    Modes, PlotterSyntaxTest,
    ::testing::Values(SyntaxCase{"Rectangular", PlotMode::Rectangular, "sin(x", "", kAroundZero, 1006, false},
                      SyntaxCase{"RectangularFarWindow", PlotMode::Rectangular, "sin(x", "", kFarFromZero, 1006, false},
                      SyntaxCase{"Polar", PlotMode::Polar, "sin(a", "", kFarFromZero, 1006, false},
                      SyntaxCase{"ParametricY", PlotMode::Parametric, "t", "cos(t", kFarFromZero, 1006, true},
                      SyntaxCase{"ParametricXBeforeY", PlotMode::Parametric, "sin(t", "cos(t", kAroundZero, 1006, false}),
    qv::testing::CaseName());

TEST_F(PlotterTest, CancelOrCloseStopsAtTheNextPoint) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "cancel");
        ScriptedEventPump pump;
        bool active = true;
        plot_.Cls();
        pump.idle(9);
        pump.then([&] {
            if (close) pump.requestClose();
            else active = false;
        });
        const auto result = PlotSlot({"1", "", Settings(PlotMode::Rectangular)}, {plot_, window_, evaluator_, pump, active});
        EXPECT_EQ(result.outcome, Outcome::Stopped);
        EXPECT_EQ(pump.yieldCount(), 10);
        // Points 0 ... 9 were taken: the line reaches column 9 and leaves out its end.
        EXPECT_EQ(test::CountPixels(plot_, kRed), 9);
    }
}

TEST_F(PlotterTest, NothingHappensWhenTheRunIsAlreadyOverOrATextIsEmpty) {
    active_ = false;
    EXPECT_EQ(Plot("x", Settings(PlotMode::Rectangular)).outcome, Outcome::Stopped);
    active_ = true;
    EXPECT_EQ(Plot("", Settings(PlotMode::Rectangular)).outcome, Outcome::Empty);
    EXPECT_EQ(Plot("t", Settings(PlotMode::Parametric), "").outcome, Outcome::Empty);
    EXPECT_EQ(pump_.yieldCount(), 0);
    EXPECT_EQ(Inked(), 0);
}

// A step that cannot advance the parameter would sweep forever.
TEST_F(PlotterTest, StepThatCannotAdvanceEndsTheSweepAfterOnePoint) {
    for (double step : {0.0, -0.1, 1e-300}) {
        SCOPED_TRACE(step);
        ScriptedEventPump pump;
        SlotSettings s = Settings(PlotMode::Polar);
        s.min = 1;
        s.max = 2;
        s.step = step;
        const auto result = PlotSlot({"1", "", s}, {plot_, window_, evaluator_, pump, active_});
        EXPECT_EQ(result.outcome, Outcome::Completed);
        EXPECT_EQ(pump.yieldCount(), 1);
    }
}

// A step tiny against its domain (a domain of 10^300 steps, or 1E-300 from 0) would run for
// ever: the slot ends after maxSamples steps, drawn that far, and says it was cut. A domain of
// exactly that many steps is whole.
TEST_F(PlotterTest, ASlotEndsAtItsSampleLimitAndSaysItWasCut) {
    struct Case {
        PlotMode mode;
        double min, max, step;
        long long limit;
        Outcome outcome;
        int yields;
    };
    const Case cases[] = {
        {PlotMode::Polar, 0, 1, 1e-300, 500, Outcome::Cut, 500},
        {PlotMode::Parametric, -1e300, 1e300, 1e285, 300, Outcome::Cut, 300},
        {PlotMode::Polar, 0, 99, 1, 100, Outcome::Completed, 100},
        {PlotMode::Polar, 0, 100, 1, 100, Outcome::Cut, 100},
        {PlotMode::Parametric, 0, 98, 1, 100, Outcome::Completed, 100},  // one step beyond the maximum
    };
    for (const Case& k : cases) {
        ScriptedEventPump pump;
        SlotSettings s = Settings(k.mode, false);
        s.min = k.min;
        s.max = k.max;
        s.step = k.step;
        const auto result = PlotSlot({"1", "1", s}, {plot_, window_, evaluator_, pump, active_}, k.limit);
        EXPECT_EQ(result.outcome, k.outcome) << k.max;
        EXPECT_EQ(pump.yieldCount(), k.yields) << k.max;
    }
    EXPECT_GT(test::CountPixels(plot_, kRed), 0);
    EXPECT_EQ(CutSlotMessage(1, 10000000), "F2 stopped after 10000000 points; the rest of its domain is not drawn");
}

}  // namespace
}  // namespace qv
